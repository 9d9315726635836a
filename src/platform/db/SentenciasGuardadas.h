#pragma once
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

namespace db {

// The statements an engine keeps prepared, keyed by their SQL text, up to a
// limit: past it the engine closes the one used longest ago (menosUsada) before
// it keeps another. A session that builds its SQL from a clerk's criteria
// would otherwise keep a statement for every search it ever made. Statements
// sent together are held (fija) until their trip ends: each is named before
// any runs, so none may be closed to make room for another of them.
template <typename T>
class SentenciasGuardadas {
public:
    explicit SentenciasGuardadas(int limite) : limite_(qMax(1, limite)) {}

    // The statement kept for this text, now the last used; null when none is.
    const T* busca(const QString& sql)
    {
        const auto i = guardadas_.find(sql);
        if (i == guardadas_.end())
            return nullptr;
        i->uso = ++usos_;
        return &i->sentencia;
    }
    bool llena() const { return guardadas_.size() >= limite_; }
    // The text of the one used longest ago that is not held; null when there is none.
    QString menosUsada() const
    {
        QString sql;
        quint64 uso = 0;
        for (auto i = guardadas_.cbegin(); i != guardadas_.cend(); ++i)
            if (!i->fija && (sql.isNull() || i->uso < uso)) {
                sql = i.key();
                uso = i->uso;
            }
        return sql;
    }
    void fija(const QString& sql)
    {
        const auto i = guardadas_.find(sql);
        if (i != guardadas_.end())
            i->fija = true;
    }
    void sueltaTodas()
    {
        for (Guardada& g : guardadas_)
            g.fija = false;
    }
    void guarda(const QString& sql, T sentencia) { guardadas_.insert(sql, {std::move(sentencia), ++usos_, false}); }
    std::optional<T> quita(const QString& sql)
    {
        const auto i = guardadas_.find(sql);
        if (i == guardadas_.end())
            return std::nullopt;
        T sentencia = std::move(i->sentencia);
        guardadas_.erase(i);
        return sentencia;
    }
    // Every statement kept, and none is afterwards.
    template <typename F>
    void vacia(F cierra)
    {
        for (const Guardada& g : std::as_const(guardadas_))
            cierra(g.sentencia);
        guardadas_.clear();
    }

private:
    struct Guardada {
        T sentencia;
        quint64 uso;
        bool fija;
    };
    int limite_;
    quint64 usos_ = 0;
    QHash<QString, Guardada> guardadas_;
};

}  // namespace db
