#pragma once
// A picture as the system's code handles it: an image compared by identity.
// Two pictures are equal when they come from the same image (its handle),
// as the rights editor compares a grid cell's picture with its marks.
#include <QPixmap>

namespace platform::forms {

class Picture {
public:
    Picture() = default;
    explicit Picture(const QPixmap &pixmap) : m_pixmap(pixmap) {}
    const QPixmap &pixmap() const { return m_pixmap; }
    qint64 Handle() const { return m_pixmap.isNull() ? 0 : m_pixmap.cacheKey(); }
    bool isNull() const { return m_pixmap.isNull(); }
    bool operator==(const Picture &other) const { return Handle() == other.Handle(); }

private:
    QPixmap m_pixmap;
};

} // namespace platform::forms
