/*
 * Backs ListaDeAsuntos with a private list model holding a Contenido: the entries in display order
 * plus a count of each text, so contiene is a hash lookup rather than a scan. Every change goes
 * through the model's insert, remove, reset or dataChanged notices, so the view updates only what
 * changed. prepara builds whole contents, stable-sorted when the list is ordered, and ponTodas
 * swaps them in; replaced content, and the model's own content when it goes, is passed to
 * memoria::suelta.
 */
#include "controls/ListaDeAsuntos.h"

#include "platform/desktop/Memoria.h"

#include <QAbstractListModel>
#include <QHash>
#include <algorithm>
#include <utility>

using informes::EntradaDeImpresion;
using Contenido = ListaDeAsuntos::Contenido;

namespace {

bool menor(const EntradaDeImpresion& a, const EntradaDeImpresion& b)
{
    // Compares text alone, so equal texts compare equal and both the stable sort and upper_bound
    // keep them in arrival order.
    return a.texto < b.texto;
}

// To the memory's thread, its entries a piece at a time.
void suelta(Contenido c)
{
    memoria::suelta(std::make_tuple(std::move(c.entradas), std::move(c.veces)));
}

}  // namespace

class ListaDeAsuntos::Modelo : public QAbstractListModel {
public:
    Modelo(bool ordenada, QObject* padre) : QAbstractListModel(padre), ordenada_(ordenada) {}
    ~Modelo() override { suelta(std::move(c_)); }

    bool ordenada() const { return ordenada_; }

    // A flat list: only the invisible root has rows.
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(c_.entradas.size()); }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        // The tooltip shows the same text as the row; other roles and rows past the end give an
        // empty QVariant.
        if (!i.isValid() || i.row() >= c_.entradas.size() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole))
            return {};
        return c_.entradas[i.row()].texto;
    }

    void agrega(const EntradaDeImpresion& e)
    {
        int fila = int(c_.entradas.size());
        if (ordenada_)
            fila = int(std::upper_bound(c_.entradas.cbegin(), c_.entradas.cend(), e, menor) - c_.entradas.cbegin());
        beginInsertRows({}, fila, fila);
        c_.entradas.insert(fila, e);
        // Kept in step with entradas on every insert, so contiene stays true while any entry
        // carries the text.
        ++c_.veces[e.texto];
        endInsertRows();
    }

    void ponTodas(Contenido contenido)
    {
        beginResetModel();
        // The old content is taken out and handed off inside the reset bracket, so the view never
        // sees both.
        suelta(std::exchange(c_, std::move(contenido)));
        endResetModel();
    }

    void quita(int fila)
    {
        if (fila < 0 || fila >= c_.entradas.size())
            return;
        beginRemoveRows({}, fila, fila);
        olvida(c_.entradas[fila].texto);
        c_.entradas.removeAt(fila);
        endRemoveRows();
    }

    void cambia(int fila, const EntradaDeImpresion& e)
    {
        if (fila < 0 || fila >= c_.entradas.size())
            return;
        if (ordenada_) {
            // A sorted list can't edit in place: the entry is removed and put back at its new row,
            // which sends a remove and an insert rather than dataChanged.
            quita(fila);
            agrega(e);
            return;
        }
        olvida(c_.entradas[fila].texto);
        ++c_.veces[e.texto];
        c_.entradas[fila] = e;
        emit dataChanged(index(fila), index(fila));
    }

    bool contiene(const QString& texto) const { return c_.veces.contains(texto); }
    const QList<EntradaDeImpresion>& entradas() const { return c_.entradas; }

private:
    void olvida(const QString& texto)
    {
        const auto v = c_.veces.find(texto);
        // The key goes when its last entry goes: with texts A, A, removing one leaves veces[A] at
        // 1, and removing the other erases it.
        if (--v.value() == 0)
            c_.veces.erase(v);
    }

    bool ordenada_;
    Contenido c_;
};

ListaDeAsuntos::ListaDeAsuntos(bool ordenada, QWidget* padre) : QListView(padre), modelo_(new Modelo(ordenada, this))
{
    setModel(modelo_);
    // Every entry one line high: the view never measures them one by one.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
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

Contenido ListaDeAsuntos::prepara(QList<EntradaDeImpresion> entradas, bool ordenada)
{
    if (ordenada)
        std::stable_sort(entradas.begin(), entradas.end(), menor);
    Contenido c;
    c.entradas = std::move(entradas);
    c.veces.reserve(c.entradas.size());
    for (const EntradaDeImpresion& e : std::as_const(c.entradas))
        ++c.veces[e.texto];
    return c;
}

bool ListaDeAsuntos::ordenada() const
{
    return modelo_->ordenada();
}

void ListaDeAsuntos::ponTodas(QList<EntradaDeImpresion> entradas)
{
    modelo_->ponTodas(prepara(std::move(entradas), ordenada()));
}

void ListaDeAsuntos::ponTodas(Contenido contenido)
{
    modelo_->ponTodas(std::move(contenido));
}

void ListaDeAsuntos::agregaTodas(const QList<EntradaDeImpresion>& entradas)
{
    // A stable sort keeps the new ones after the equal texts already there.
    ponTodas(this->entradas() + entradas);
}

void ListaDeAsuntos::quita(int fila)
{
    modelo_->quita(fila);
}

void ListaDeAsuntos::clear()
{
    modelo_->ponTodas(Contenido{});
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
