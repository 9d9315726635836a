#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace docx {

// The parts of an Office Open XML package (a zip), held in memory in their
// original order.
class Package {
public:
    // Throws docx::Error (FileNotFound, NotADocument).
    static Package read(const QString& path);

    bool contains(const QString& name) const;
    // Empty when the part does not exist.
    QByteArray part(const QString& name) const;
    // Replaces the part, or appends it when new.
    void setPart(const QString& name, const QByteArray& data);
    QStringList names() const;

    // The package as zip bytes; throws docx::Error (CannotSave).
    QByteArray toZip() const;

private:
    std::vector<std::pair<QString, QByteArray>> parts_;
};

}  // namespace docx
