#include "SvgIcon.h"

#include <map>
#include <memory>
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <tuple>

namespace {

class TSvgIconEngine : public QIconEngine {
public:
    explicit TSvgIconEngine(QString file) : file_(std::move(file)) {}

    QIconEngine* clone() const override { return new TSvgIconEngine(file_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QPixmap picture = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        picture.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, picture);
    }

    // In device pixels: QIcon asks for the size times the screen's pixel ratio, and gives the
    // pixmap that ratio.
    QPixmap pixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State /*state*/) override {
        const auto key = std::make_tuple(pixels.width(), pixels.height(), static_cast<int>(mode));
        if (const auto known = rendered_.find(key); known != rendered_.end()) {
            return known->second;
        }
        if (!renderer_) {
            renderer_ = std::make_unique<QSvgRenderer>(file_);
        }
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer_->render(&painter);
        painter.end();
        QPixmap picture = QPixmap::fromImage(image);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        rendered_.emplace(key, picture);
        return picture;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return size;
    }

    QString key() const override { return QStringLiteral("TSvgIconEngine"); }

private:
    QString file_;
    // Parsed when first drawn, not when the window is made.
    std::unique_ptr<QSvgRenderer> renderer_;
    std::map<std::tuple<int, int, int>, QPixmap> rendered_;
};

} // namespace

QIcon SvgIcon(const QString& file) {
    return QIcon(new TSvgIconEngine(file));
}
