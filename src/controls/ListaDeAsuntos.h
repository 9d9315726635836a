#pragma once
#include "controls/EntradaDeImpresion.h"

#include <QHash>
#include <QListView>

// A list of matters on a report screen (candidates, or the matters to print)
// or in the agenda of folios, that may hold every row of a search: the
// entries are rows of a model, not widgets, so putting tens of thousands in at
// once is quick and light. Sorted or in the order given; repeats allowed, and
// found at once by their text.
class ListaDeAsuntos : public QListView {
    Q_OBJECT
public:
    ListaDeAsuntos(bool ordenada, QWidget* padre = nullptr);
    ~ListaDeAsuntos() override;

    // Every entry of a list, in its order, and how many times each text is
    // there: made on any thread (prepara), it goes in at once (ponTodas).
    struct Contenido {
        QList<informes::EntradaDeImpresion> entradas;
        QHash<QString, int> veces;
    };
    static Contenido prepara(QList<informes::EntradaDeImpresion> entradas, bool ordenada);
    bool ordenada() const;

    int count() const;
    // A sorted list puts it in its place (after equal texts), another at the end.
    void agrega(const informes::EntradaDeImpresion& entrada);
    // Replaces every entry at once; the former ones are freed on the memory's
    // thread (memoria::suelta), as they are when the list goes.
    void ponTodas(QList<informes::EntradaDeImpresion> entradas);
    // The same with a content prepared for this list's order.
    void ponTodas(Contenido contenido);
    // Adds these at once, as agrega would one by one.
    void agregaTodas(const QList<informes::EntradaDeImpresion>& entradas);
    void quita(int fila);
    // Gives an entry another text (a sorted list moves it to its new place).
    void cambia(int fila, const informes::EntradaDeImpresion& entrada);
    void clear();
    bool contiene(const QString& texto) const;
    const informes::EntradaDeImpresion& entrada(int fila) const;
    const QList<informes::EntradaDeImpresion>& entradas() const;
    QStringList textos() const;

signals:
    // An entry clicked (its row).
    void entradaElegida(int fila);

private:
    class Modelo;
    Modelo* modelo_;
};
