#pragma once
#include <QHash>
#include <QString>
#include <optional>
#include <unordered_map>
#include <utility>

namespace db {

// The statements an engine keeps prepared, up to a limit: past it the engine
// closes the one used longest ago (menosUsada) before it keeps another. A
// session that builds its SQL from a clerk's criteria would otherwise keep a
// statement for every search it ever made. Statements sent together are held
// (fija) until their trip ends: each is named before any runs, so none may be
// closed to make room for another of them.
// A statement is found by its text's identity: the characters of the very
// text it was kept with (the same QString, or a copy of it), which the kept
// copy holds alive, so that no other text can take their place in memory
// while it is kept. A text made anew for each call is found by comparing it.
template <typename T>
class SentenciasGuardadas {
public:
    explicit SentenciasGuardadas(int limite) : limite_(qMax(1, limite)) {}

    // The statement kept for this text, now the last used; null when none is.
    const T* busca(const QString& sql)
    {
        Guardada* g = encuentra(sql);
        if (!g)
            return nullptr;
        g->uso = ++usos_;
        return &g->sentencia;
    }
    bool llena() const { return qsizetype(porTexto_.size()) >= limite_; }
    // The text of the one used longest ago that is not held; null when there is none.
    QString menosUsada() const
    {
        const QString* sql = nullptr;
        quint64 uso = 0;
        for (const auto& [texto, g] : porTexto_)
            if (!g.fija && (!sql || g.uso < uso)) {
                sql = &texto;
                uso = g.uso;
            }
        return sql ? *sql : QString();
    }
    void fija(const QString& sql)
    {
        if (Guardada* g = encuentra(sql))
            g->fija = true;
    }
    void sueltaTodas()
    {
        for (auto& [texto, g] : porTexto_)
            g.fija = false;
    }
    void guarda(const QString& sql, T sentencia)
    {
        quita(sql);
        const auto [i, nueva] = porTexto_.emplace(sql, Guardada{std::move(sentencia), ++usos_, false});
        porIdentidad_.emplace(i->first.constData(), &*i);
    }
    std::optional<T> quita(const QString& sql)
    {
        const auto i = porTexto_.find(sql);
        if (i == porTexto_.end())
            return std::nullopt;
        T sentencia = std::move(i->second.sentencia);
        if (const auto k = porIdentidad_.find(i->first.constData()); k != porIdentidad_.end() && k->second == &*i)
            porIdentidad_.erase(k);
        porTexto_.erase(i);
        return sentencia;
    }
    // Every statement kept, and none is afterwards.
    template <typename F>
    void vacia(F cierra)
    {
        for (const auto& [texto, g] : std::as_const(porTexto_))
            cierra(g.sentencia);
        porIdentidad_.clear();
        porTexto_.clear();
    }

private:
    struct Guardada {
        T sentencia;
        quint64 uso;
        bool fija;
    };
    struct Hash {
        size_t operator()(const QString& s) const { return qHash(s); }
    };
    using Entrada = std::pair<const QString, Guardada>;

    Guardada* encuentra(const QString& sql)
    {
        // The same characters, as long: the same text.
        const auto i = porIdentidad_.find(sql.constData());
        if (i != porIdentidad_.end() && i->second->first.size() == sql.size())
            return &i->second->second;
        const auto j = porTexto_.find(sql);
        return j == porTexto_.end() ? nullptr : &j->second;
    }

    qsizetype limite_;
    quint64 usos_ = 0;
    // Its elements stay where they are while kept: the identities point at them.
    std::unordered_map<QString, Guardada, Hash> porTexto_;
    std::unordered_map<const QChar*, Entrada*> porIdentidad_;
};

}  // namespace db
