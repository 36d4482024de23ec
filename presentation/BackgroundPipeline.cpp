/*
 * Reads a picture file into a base image and derives two more images from it in a fixed order.
 * Stretch resamples a region of the base into the stretched image. Rotate turns that into the
 * shown image, installs it as the settings' background and calls onShown. Each stage reads only
 * the result of the one before, and Load runs both with neutral values. PCX files go through the
 * project's decoder and all others through Qt's readers, both reduced by ReducedPictureSize.
 */
#include "presentation/BackgroundPipeline.h"

#include "presentation/BackgroundImage.h"
#include "presentation/PcxDecoder.h"
#include "presentation/ViewSetupStruct.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <memory>
#include <span>

namespace ombrix {

namespace {

// Larger files are not pictures a user lays behind a plane of bubbles.
constexpr qint64 kLargestPictureFile = 256LL * 1024 * 1024;

// Rows are copied one by one because QImage scanlines are padded to 32-bit boundaries, while the
// picture's rows are packed at width × 3 bytes.
QImage FromRgb(const RgbPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgb.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                    image.scanLine(y));
    return image;
}

// A white canvas that shows wherever the resampled or rotated picture leaves an area uncovered.
QImage BlankLike(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

BasePictureRead ReadBasePicture(const QString& path) {
    QFile file(path);
    // The size limit is checked before anything is read.
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
    if (file.size() > kLargestPictureFile)
        return {{},
                QStringLiteral("The file is larger than %1 MB.")
                    .arg(kLargestPictureFile / (1024 * 1024))};
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    QImage imported;
    // PCX is recognised by the file's content, not by its name.
    if (LooksLikePcx(data)) {
        RgbPicture picture;
        if (DecodePcx(data, picture) != PcxResult::eDecoded)
            return {{}, QStringLiteral("The PCX picture is damaged or of a kind not read here.")};
        imported = FromRgb(picture);
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // The reader tells the size from the header; a large picture is
        // decoded straight at its reduced size.
        const QSize full = reader.size();
        // An invalid size means the header gave none; the picture is then decoded whole and
        // reduced below.
        if (full.isValid()) {
            const PictureSize reduced = ReducedPictureSize({full.width(), full.height()});
            if (reduced.width != full.width() || reduced.height != full.height())
                reader.setScaledSize(QSize(reduced.width, reduced.height));
        }
        if (!reader.read(&imported)) return {{}, reader.errorString()};
    }
    // Readers that cannot scale while decoding deliver the full picture.
    const PictureSize reduced = ReducedPictureSize({imported.width(), imported.height()});
    // This covers PCX pictures and readers that ignore setScaledSize. ReducedPictureSize already
    // keeps the aspect, so the aspect is not kept again here.
    if (reduced.width != imported.width() || reduced.height != imported.height())
        imported = imported.scaled(reduced.width, reduced.height, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    // Every later stage works on one format.
    return {imported.convertToFormat(QImage::Format_RGB32), {}};
}

bool BackgroundPipeline::Load(const QString& path) {
    // The old base is dropped first, so a failed load leaves HasPicture false.
    m_Base = QImage();
    BasePictureRead read = ReadBasePicture(path);
    m_LoadError = read.error;
    if (read.image.isNull()) {
        // A reader can fail without giving a text.
        if (m_LoadError.isEmpty()) m_LoadError = QStringLiteral("The file holds no picture.");
        return false;
    }
    m_Base = std::move(read.image);
    // A new picture is shown unscaled, whatever scaling values are stored.
    Stretch(ScaleValues{});
    Rotate(0);
    return true;
}

void BackgroundPipeline::Stretch(const ScaleValues& values) {
    // Without a base picture the stretched and shown pictures stay as they were.
    if (m_Base.isNull()) return;
    const PictureSize base{m_Base.width(), m_Base.height()};
    const PictureRegion region =
        StretchRegion(base, values.hOffset, values.vOffset, values.hStretch, values.vStretch);
    // The canvas is made before the region test, so an empty region leaves a white picture. The
    // shown picture changes only when Rotate runs.
    m_Stretched = BlankLike(m_Base.size());
    if (region.width <= 0 || region.height <= 0) return;
    // Resample the region into the whole picture; where the region leaves the
    // base picture, the blank shows through.
    const QRectF source(region.x, region.y, region.width, region.height);
    const QRectF visible = source.intersected(QRectF(m_Base.rect()));
    if (visible.isEmpty()) return;
    // Example: base 1000×800 and region (-100, 0, 500, 400) give sx = sy = 2 and visible (0, 0,
    // 400, 400). The target then starts at x = 200, so the left 200 pixels stay white.
    const double sx = m_Base.width() / source.width(), sy = m_Base.height() / source.height();
    const QRectF target((visible.x() - source.x()) * sx, (visible.y() - source.y()) * sy,
                        visible.width() * sx, visible.height() * sy);
    QPainter painter(&m_Stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_Base, visible);
}

void BackgroundPipeline::Rotate(int degrees) {
    if (m_Stretched.isNull()) return;
    if (degrees == 0) {
        m_Shown = m_Stretched;
    } else {
        // Turning by other than a multiple of 90° enlarges the image and leaves transparent
        // corners. Drawing it over white makes those corners white.
        const QImage turned =
            m_Stretched.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
        m_Shown = BlankLike(turned.size());
        QPainter painter(&m_Shown);
        painter.drawImage(0, 0, turned);
    }
    // Each call installs a new background in the settings, even at 0°.
    ViewSetup().SetBackgroundPicture(std::make_unique<BackgroundImage>(m_Shown));
    if (onShown) onShown(m_Shown);
}

} // namespace ombrix
