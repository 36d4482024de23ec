/*
 * Adapts a DataTree to Qt's item model. Each tree node becomes an index whose internal id is the
 * node's address. The rows of a node past its child nodes become leaves, whose id is the parent
 * node's address with the lowest bit set. The model registers as the tree's listener and turns its
 * insert, remove, reset and expansion callbacks into Qt notifications. FillAtOnce is the
 * exception: there, one model reset covers every change and expansion requests wait until that
 * reset ends. DataTreeSortProxy sits on top and orders dataset nodes by a TreeSortKey, mapping its
 * indexes back to nodes through the source model.
 */
#include "mainwindow/DataTreeModel.h"

#include "core/base/FormatSettings.h"
#include "core/host/ProgramText.h"
#include "datasets/OrvDataset.h"

namespace ombrix {

namespace {

// A leaf's index carries the node it stands under, marked in the lowest bit
// (nodes are aligned, so the bit is free in a node's address).
constexpr quintptr kLeafMark = 1;

} // namespace

DataTreeModel::DataTreeModel(DataTree& tree, QObject* parent)
    : QAbstractItemModel(parent), m_Tree(tree) {
    // The constructor registers the model and the destructor clears the listener again, so the
    // tree never calls back into a destroyed model.
    m_Tree.SetListener(this);
}

DataTreeModel::~DataTreeModel() {
    m_Tree.SetListener(nullptr);
}

DataTreeNode* DataTreeModel::NodeOf(const QModelIndex& index) const {
    // An invalid index stands for the root, so the top-level rows are the root's rows.
    if (!index.isValid()) return m_Tree.Root();
    // Masking off the mark gives the standing node for a leaf and leaves a node's own id
    // unchanged, since a node's address has the bit clear.
    return reinterpret_cast<DataTreeNode*>(index.internalId() & ~kLeafMark);
}

bool DataTreeModel::IsLeaf(const QModelIndex& index) {
    // The invalid index (the root) is never a leaf.
    return index.isValid() && (index.internalId() & kLeafMark) != 0;
}

QModelIndex DataTreeModel::IndexOf(const DataTreeNode* node) const {
    // Null and the root both map to the invalid index, which Qt uses as the parent of top-level
    // rows.
    if (!node || node == m_Tree.Root()) return {};
    // Row() is the node's position among its parent's rows, and the model has only column 0.
    return createIndex(static_cast<int>(node->Row()), 0, const_cast<DataTreeNode*>(node));
}

// While m_bFillingAtOnce is set, every listener callback skips its own begin/end call, so the
// single reset around `fill` covers all of its changes.
void DataTreeModel::FillAtOnce(const std::function<void()>& fill) {
    beginResetModel();
    m_bFillingAtOnce = true;
    try {
        fill();
    } catch (...) {
        m_bFillingAtOnce = false;
        endResetModel();
        throw;
    }
    m_bFillingAtOnce = false;
    endResetModel();
    // Queued expansions are sent only after endResetModel, when indexes for the new nodes can be
    // made; std::exchange leaves the queue empty before the first signal goes out.
    for (const auto& [node, expanded] : std::exchange(m_PendingExpansions, {}))
        emit ExpansionWanted(IndexOf(node), expanded);
}

QModelIndex DataTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists, and leaves have no rows under them.
    if (column != 0 || row < 0 || IsLeaf(parent)) return {};
    const DataTreeNode* node = NodeOf(parent);
    const auto r = static_cast<std::size_t>(row);
    // Rows below ChildCount are child nodes, and rows from ChildCount up to RowCount are value
    // leaves. For example, with 2 children and RowCount 5, rows 0 and 1 are nodes, rows 2 to 4 are
    // leaves, and row 5 gets an invalid index.
    if (r < node->ChildCount()) return createIndex(row, 0, node->Child(r));
    if (r >= node->RowCount()) return {};
    // Only the row number tells sibling leaves apart, because they all carry the same marked id.
    return createIndex(row, 0, reinterpret_cast<quintptr>(node) | kLeafMark);
}

QModelIndex DataTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    // A leaf's parent is the node it stands under, which NodeOf already returns.
    if (IsLeaf(child)) return IndexOf(NodeOf(child));
    return IndexOf(NodeOf(child)->Parent());
}

int DataTreeModel::rowCount(const QModelIndex& parent) const {
    // Qt may ask about a parent in another column; only column-0 node indexes have rows.
    if (parent.column() > 0 || IsLeaf(parent)) return 0;
    return static_cast<int>(NodeOf(parent)->RowCount());
}

bool DataTreeModel::hasChildren(const QModelIndex& parent) const {
    if (parent.column() > 0 || IsLeaf(parent)) return false;
    const DataTreeNode* node = NodeOf(parent);
    // A node whose sub-nodes are not built yet still reports children, so the view draws an
    // expander and calls fetchMore when it is opened.
    return node->RowCount() > 0 || node->ChildrenPending();
}

bool DataTreeModel::canFetchMore(const QModelIndex& parent) const {
    // The root is excluded: its rows are never fetched lazily.
    return !IsLeaf(parent) && parent.isValid() && NodeOf(parent)->ChildrenPending();
}

void DataTreeModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    DataTreeNode* node = NodeOf(parent);
    OrvDataset* dataset = node->Dataset();
    // Without a dataset there is nothing to build, and the node stays pending.
    if (!dataset) return;
    // While this guard lives, texts made during the expansion use the user's regional conventions.
    const ThreadFormatSettings regional(RegionalFormat());
    dataset->ExpandNode(m_Tree, node);
}

int DataTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant DataTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // A row may be painted while a live block is read on this thread, with
    // the analyser's conventions in force; the tree shows the user's.
    const ThreadFormatSettings regional(RegionalFormat());
    // A leaf takes its text from the node it stands under, by its own row number.
    const DataTreeNode* node = NodeOf(index);
    return FromProgramText(IsLeaf(index) ? node->RowText(static_cast<std::size_t>(index.row()))
                                         : node->Text());
}

// Outside FillAtOnce each tree change is passed on as Qt's begin/end pair, with first and last
// used as Qt's inclusive row range.
void DataTreeModel::BeforeInsert(DataTreeNode* parent, std::size_t first, std::size_t last) {
    if (!m_bFillingAtOnce)
        beginInsertRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void DataTreeModel::AfterInsert() {
    if (!m_bFillingAtOnce) endInsertRows();
}

void DataTreeModel::BeforeRemove(DataTreeNode* parent, std::size_t first, std::size_t last) {
    if (!m_bFillingAtOnce)
        beginRemoveRows(IndexOf(parent), static_cast<int>(first), static_cast<int>(last));
}

void DataTreeModel::AfterRemove() {
    if (!m_bFillingAtOnce) endRemoveRows();
}

void DataTreeModel::BeforeReset() {
    if (!m_bFillingAtOnce) beginResetModel();
    // A reset of the tree drops any expansion requests queued so far.
    m_PendingExpansions.clear();
}

void DataTreeModel::AfterReset() {
    if (!m_bFillingAtOnce) endResetModel();
}

// During FillAtOnce the request is queued, because the node's index cannot be used until the reset
// ends.
void DataTreeModel::Expanded(DataTreeNode* node, bool expanded) {
    if (m_bFillingAtOnce)
        m_PendingExpansions.emplace_back(node, expanded);
    else
        emit ExpansionWanted(IndexOf(node), expanded);
}

// ---- sorting -------------------------------------------------------------------

DataTreeSortProxy::DataTreeSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

DataTreeModel* DataTreeSortProxy::Source() const {
    return static_cast<DataTreeModel*>(sourceModel());
}

// invalidate() forces a new sort even when the column and order equal those of the previous call.
void DataTreeSortProxy::SortBy(TreeSortKey key) {
    m_Key = key;
    invalidate();
    sort(0, Qt::AscendingOrder);
}

void DataTreeSortProxy::Unsort() {
    m_Key.reset();
    // Column -1 returns QSortFilterProxyModel to the source model's row order.
    sort(-1);
}

DataTreeNode* DataTreeSortProxy::NodeOf(const QModelIndex& proxyIndex) const {
    // Unlike the source model, an invalid index yields null here rather than the root.
    if (!proxyIndex.isValid()) return nullptr;
    return Source()->NodeOf(mapToSource(proxyIndex));
}

QModelIndex DataTreeSortProxy::IndexOf(const DataTreeNode* node) const {
    return mapFromSource(Source()->IndexOf(node));
}

bool DataTreeSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // With no key, rows keep their source order.
    if (!m_Key) return left.row() < right.row();
    const OrvDataset* a = Source()->NodeOf(left)->Dataset();
    const OrvDataset* b = Source()->NodeOf(right)->Dataset();
    // A pair with a non-dataset node is not less either way, so the two compare equal.
    if (!a || !b) return false;
    return CompareForSort(*m_Key, *a, *b) < 0;
}

} // namespace ombrix
