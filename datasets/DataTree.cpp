/*
 * Nodes live in the tree's store and are linked by parent pointers and child vectors, each caching
 * its row; every structural change is wrapped in the listener's before/after calls so an item
 * model can follow. m_first maps a list or dataset pointer to the earliest added node still
 * showing it, and a dataset node makes its title and leaf rows from the dataset when asked.
 */
#include "datasets/DataTree.h"

#include "datasets/OrvDataset.h"

namespace ombrix {

OrvDataset* DataTreeNode::Dataset() const {
    auto* p = std::get_if<OrvDataset*>(&m_data);
    return p ? *p : nullptr;
}

OrvDataList* DataTreeNode::DataList() const {
    auto* p = std::get_if<OrvDataList*>(&m_data);
    return p ? *p : nullptr;
}

std::string DataTreeNode::Text() const {
    // A node made by AddDatasetNode but holding no dataset falls back to its stored text.
    if (m_datasetTitle) {
        if (const OrvDataset* dataset = Dataset()) return dataset->NodeTitle();
    }
    return m_text;
}

std::string DataTreeNode::RowText(std::size_t row) const {
    // Rows past the children are leaves: on a node with 2 children and 10 leaves, row 5 is the
    // dataset's leaf 3; rows at or past RowCount, or on a node without a dataset, give an empty
    // string.
    if (row < m_children.size()) return m_children[row]->Text();
    const OrvDataset* dataset = Dataset();
    return dataset && row < RowCount() ? dataset->LeafText(row - m_children.size()) : std::string();
}

DataTree::DataTree() : m_root(std::make_unique<DataTreeNode>()) {
    m_root->m_expanded = true;
}

DataTree::~DataTree() = default;

const void* DataTree::Key(const NodeData& data) {
    if (auto* list = std::get_if<OrvDataList*>(&data)) return *list;
    if (auto* dataset = std::get_if<OrvDataset*>(&data)) return *dataset;
    return nullptr;
}

DataTreeNode* DataTree::AddChild(DataTreeNode* parent, std::string text, NodeData data) {
    if (!parent) parent = m_root.get();
    // A deque keeps element addresses stable on emplace_back, so pointers held in child vectors
    // and m_first stay valid.
    DataTreeNode* added = &m_store.emplace_back();
    added->m_text = std::move(text);
    added->m_data = data;
    added->m_parent = parent;
    added->m_row = parent->m_children.size();
    if (m_listener) m_listener->BeforeInsert(parent, added->m_row, added->m_row);
    parent->m_children.push_back(added);
    ++m_nodeCount;
    // try_emplace keeps an existing entry, so the map keeps the first node added for the data.
    if (const void* key = Key(data)) m_first.try_emplace(key, added);
    if (m_listener) m_listener->AfterInsert();
    return added;
}

DataTreeNode* DataTree::AddDatasetNode(DataTreeNode* parent, OrvDataset* dataset) {
    if (!parent) parent = m_root.get();
    DataTreeNode* added = &m_store.emplace_back();
    added->m_data = dataset;
    added->m_datasetTitle = true;
    added->m_childrenPending = true;
    added->m_parent = parent;
    added->m_row = parent->m_children.size();
    if (m_listener) m_listener->BeforeInsert(parent, added->m_row, added->m_row);
    parent->m_children.push_back(added);
    ++m_nodeCount;
    m_first.try_emplace(dataset, added);
    if (m_listener) m_listener->AfterInsert();
    return added;
}

void DataTree::ChildrenBuilt(DataTreeNode* node) {
    if (node) node->m_childrenPending = false;
}

void DataTree::SetLeafCount(DataTreeNode* node, std::size_t count) {
    if (!node || count == node->m_leafCount) return;
    const std::size_t first = node->m_children.size();
    if (count > node->m_leafCount) {
        // Leaves sit after the children: with 3 children, growing from 2 to 5 leaves announces
        // rows 5 to 7, and shrinking from 5 to 2 removes rows 5 to 7.
        if (m_listener)
            m_listener->BeforeInsert(node, first + node->m_leafCount, first + count - 1);
        node->m_leafCount = count;
        if (m_listener) m_listener->AfterInsert();
    } else {
        if (m_listener)
            m_listener->BeforeRemove(node, first + count, first + node->m_leafCount - 1);
        node->m_leafCount = count;
        if (m_listener) m_listener->AfterRemove();
    }
}

DataTreeNode* DataTree::FindFirst(const NodeData& data) const {
    const void* key = Key(data);
    if (!key) return nullptr;
    auto it = m_first.find(key);
    return it == m_first.end() ? nullptr : it->second;
}

DataTreeNode* DataTree::FindFirst(const OrvDataset* dataset) const {
    auto it = m_first.find(dataset);
    return it == m_first.end() ? nullptr : it->second;
}

DataTreeNode* DataTree::FindFirst(const OrvDataList* list) const {
    auto it = m_first.find(list);
    return it == m_first.end() ? nullptr : it->second;
}

DataTreeNode* DataTree::FindForward(DataTreeNode* from, const std::string& text) const {
    // Depth-first successor walk, starting after `from`.
    auto next = [](DataTreeNode* n) -> DataTreeNode* {
        if (n->HasChildren()) return n->Child(0);
        while (n->Parent()) {
            DataTreeNode* parent = n->Parent();
            // Climbs until an ancestor has a next sibling; the root has no parent, so the walk
            // ends after the last node.
            if (n->Row() + 1 < parent->ChildCount()) return parent->Child(n->Row() + 1);
            n = parent;
        }
        return nullptr;
    };
    // A null `from` starts at the root, whose successor is its first child, so the root itself is
    // never compared.
    for (DataTreeNode* n = next(from ? from : m_root.get()); n; n = next(n))
        if (n->Text() == text) return n;
    return nullptr;
}

void DataTree::Unindex(DataTreeNode* node) {
    for (DataTreeNode* child : node->m_children)
        Unindex(child);
    // The entry is dropped only when it points to this very node, so an entry for another node
    // with the same data stays.
    if (const void* key = Key(node->m_data)) {
        auto it = m_first.find(key);
        if (it != m_first.end() && it->second == node) m_first.erase(it);
    }
    --m_nodeCount;
}

void DataTree::Remove(DataTreeNode* node) {
    if (!node || node == m_root.get()) return;
    DataTreeNode* parent = node->m_parent;
    const std::size_t row = node->m_row;
    if (m_listener) m_listener->BeforeRemove(parent, row, row);
    // Runs while the subtree is still linked and lowers the node count once for each node in it.
    Unindex(node);
    // Another node may still show the same data; find the first one again.
    const void* key = Key(node->m_data);
    parent->m_children.erase(parent->m_children.begin() + static_cast<std::ptrdiff_t>(row));
    // Later siblings move up one row, so each cached row again matches its position.
    for (std::size_t i = row; i < parent->m_children.size(); ++i)
        parent->m_children[i]->m_row = i;
    // If the removed subtree held the first node of this data, a preorder walk with children
    // pushed in reverse finds the earliest remaining node in tree order.
    if (key && !m_first.count(key)) {
        // Rare (only sub-nodes of a list share its data); a linear walk is fine.
        std::vector<DataTreeNode*> stack{m_root.get()};
        DataTreeNode* found = nullptr;
        while (!stack.empty() && !found) {
            DataTreeNode* n = stack.back();
            stack.pop_back();
            if (n != m_root.get() && Key(n->m_data) == key) found = n;
            for (auto it = n->m_children.rbegin(); it != n->m_children.rend(); ++it)
                stack.push_back(*it);
        }
        if (found) m_first[key] = found;
    }
    if (m_listener) m_listener->AfterRemove();
}

void DataTree::Clear() {
    if (m_listener) m_listener->BeforeReset();
    // The root lives outside the store, so it survives the clear with its children emptied first.
    m_root->m_children.clear();
    m_store.clear();
    m_first.clear();
    m_nodeCount = 0;
    if (m_listener) m_listener->AfterReset();
}

void DataTree::SetExpanded(DataTreeNode* node, bool expanded) {
    if (!node) return;
    node->m_expanded = expanded;
    if (m_listener) m_listener->Expanded(node, expanded);
}

} // namespace ombrix
