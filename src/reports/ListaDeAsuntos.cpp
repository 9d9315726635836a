/*
 * A list view over a private model holding entries in either sorted or given order. Modelo keeps
 * the entries and a hash counting how many times each text appears, so contiene answers without
 * scanning. Every change goes through the model's begin/end notifications so the view redraws only
 * what changed. The view's public methods forward to the model, and a click emits the clicked row.
 */
#include "reports/ListaDeAsuntos.h"

#include <QAbstractListModel>
#include <QHash>
#include <algorithm>

using informes::EntradaDeImpresion;

// Invariant: veces_ holds, for each text present, its number of occurrences, and never a zero
// count.
class ListaDeAsuntos::Modelo : public QAbstractListModel {
public:
    Modelo(bool ordenada, QObject* padre) : QAbstractListModel(padre), ordenada_(ordenada) {}

    // A flat list: a valid parent has no children.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(entradas_.size()); }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // Tooltips show the same text, so a text too wide for the column can still be read.
        if (!i.isValid() || i.row() >= entradas_.size() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
            return {};
        return entradas_[i.row()].texto;
    }

    void agrega(const EntradaDeImpresion& e)
    {
        int fila = int(entradas_.size());
        if (ordenada_)
            fila = int(std::upper_bound(entradas_.cbegin(), entradas_.cend(), e, menor) - entradas_.cbegin());
        beginInsertRows({}, fila, fila);
        entradas_.insert(fila, e);
        ++veces_[e.texto];
        endInsertRows();
    }

    void ponTodas(QList<EntradaDeImpresion> entradas)
    {
        // A stable sort keeps the given order among equal texts.
        if (ordenada_)
            std::stable_sort(entradas.begin(), entradas.end(), menor);
        beginResetModel();
        entradas_ = std::move(entradas);
        veces_.clear();
        veces_.reserve(entradas_.size());
        for (const EntradaDeImpresion& e : std::as_const(entradas_))
            ++veces_[e.texto];
        endResetModel();
    }

    void quita(int fila)
    {
        // Rows out of range are ignored.
        if (fila < 0 || fila >= entradas_.size())
            return;
        beginRemoveRows({}, fila, fila);
        olvida(entradas_[fila].texto);
        entradas_.removeAt(fila);
        endRemoveRows();
    }

    void cambia(int fila, const EntradaDeImpresion& e)
    {
        if (fila < 0 || fila >= entradas_.size())
            return;
        // A sorted list removes and reinserts the entry so the order holds, which signals a
        // removal and an insertion rather than a change.
        if (ordenada_) {
            quita(fila);
            agrega(e);
            return;
        }
        olvida(entradas_[fila].texto);
        ++veces_[e.texto];
        entradas_[fila] = e;
        emit dataChanged(index(fila), index(fila));
    }

    bool contiene(const QString& texto) const { return veces_.contains(texto); }
    const QList<EntradaDeImpresion>& entradas() const { return entradas_; }

private:
    void olvida(const QString& texto)
    {
        const auto v = veces_.find(texto);
        // The text must be present; callers pass only texts taken from entradas_.
        if (--v.value() == 0)
            veces_.erase(v);
    }
    static bool menor(const EntradaDeImpresion& a, const EntradaDeImpresion& b) { return a.texto < b.texto; }

    bool ordenada_;
    QList<EntradaDeImpresion> entradas_;
    QHash<QString, int> veces_;
};

ListaDeAsuntos::ListaDeAsuntos(bool ordenada, QWidget* padre) : QListView(padre), modelo_(new Modelo(ordenada, this))
{
    setModel(modelo_);
    // Every entry one line high: the view never measures them one by one.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The row is emitted for any click; the owner decides what a click means.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& i) { emit entradaElegida(i.row()); });
}

ListaDeAsuntos::~ListaDeAsuntos() = default;

int ListaDeAsuntos::count() const
{
    return modelo_->rowCount();
}

void ListaDeAsuntos::agrega(const EntradaDeImpresion& entrada)
{
    modelo_->agrega(entrada);
}

void ListaDeAsuntos::ponTodas(QList<EntradaDeImpresion> entradas)
{
    modelo_->ponTodas(std::move(entradas));
}

void ListaDeAsuntos::agregaTodas(const QList<EntradaDeImpresion>& entradas)
{
    // A stable sort keeps the new ones after the equal texts already there.
    modelo_->ponTodas(this->entradas() + entradas);
}

void ListaDeAsuntos::quita(int fila)
{
    modelo_->quita(fila);
}

void ListaDeAsuntos::clear()
{
    // Clearing replaces everything with an empty list, which also empties the counts.
    modelo_->ponTodas({});
}

void ListaDeAsuntos::cambia(int fila, const EntradaDeImpresion& entrada)
{
    modelo_->cambia(fila, entrada);
}

bool ListaDeAsuntos::contiene(const QString& texto) const
{
    return modelo_->contiene(texto);
}

const EntradaDeImpresion& ListaDeAsuntos::entrada(int fila) const
{
    // fila must be a valid row.
    return modelo_->entradas().at(fila);
}

const QList<EntradaDeImpresion>& ListaDeAsuntos::entradas() const
{
    return modelo_->entradas();
}

QStringList ListaDeAsuntos::textos() const
{
    QStringList t;
    t.reserve(count());
    for (const EntradaDeImpresion& e : entradas())
        t << e.texto;
    return t;
}
