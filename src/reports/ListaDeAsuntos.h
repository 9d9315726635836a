#pragma once
#include "reports/Periodos.h"

#include <QListView>

// A list of matters on a report screen (candidates, or the matters to print)
// that may hold every row of a search: the entries are rows of a model, not
// widgets, so putting tens of thousands in at once is quick and light. Sorted
// or in the order given; repeats allowed, and found at once by their text.
class ListaDeAsuntos : public QListView {
    Q_OBJECT
public:
    ListaDeAsuntos(bool ordenada, QWidget* padre = nullptr);
    ~ListaDeAsuntos() override;

    int count() const;
    // A sorted list puts it in its place (after equal texts), another at the end.
    void agrega(const informes::EntradaDeImpresion& entrada);
    // Replaces every entry at once.
    void ponTodas(QList<informes::EntradaDeImpresion> entradas);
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
