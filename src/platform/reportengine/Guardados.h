#pragma once
#include <QHash>
#include <QString>
#include <QVector>

namespace reportes {

// What a report makes of its texts (a shape, a cell's lines), kept by kind and
// text while it is laid out: a text met again is not made again. It keeps a
// bounded number (all let go at once past it: simpler, and a report's
// repeated texts come back at once), so a long report never holds all of them.
template <typename Valor>
class Guardados {
public:
    explicit Guardados(int clases) : porClase_(clases) {}

    // The value kept for the text, made by `hace` the first time.
    template <typename Hace>
    const Valor& busca(int clase, const QString& texto, const Hace& hace)
    {
        QHash<QString, Valor>& deClase = porClase_[clase];
        const auto g = deClase.constFind(texto);
        if (g != deClase.cend())
            return g.value();
        if (guardados_ >= kGuardados) {
            for (QHash<QString, Valor>& h : porClase_)
                h.clear();
            guardados_ = 0;
        }
        ++guardados_;
        return deClase.insert(texto, hace()).value();
    }

private:
    static constexpr qsizetype kGuardados = 20000;

    QVector<QHash<QString, Valor>> porClase_;
    qsizetype guardados_ = 0;
};

}  // namespace reportes
