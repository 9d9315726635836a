#pragma once
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <utility>

namespace db {

// The rows of one result, held in memory, with a current row that moves like a
// static cursor. Fields are found by name without regard to case. A NULL is a
// value without a type on both engines (isNull(), and not isValid()); dates
// are the wall clock the database writes, never moved to the client's zone.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList campos, QVector<QVariantList> filas);

    bool eof() const { return pos_ >= filas_.size() || filas_.isEmpty(); }
    bool bof() const { return pos_ < 0 || filas_.isEmpty(); }
    bool vacio() const { return filas_.isEmpty(); }
    int cuenta() const { return int(filas_.size()); }
    int posicion() const { return pos_; }

    void moveFirst() { pos_ = 0; }
    void moveNext()
    {
        if (pos_ < filas_.size())
            ++pos_;
    }
    void movePrevious()
    {
        if (pos_ >= 0)
            --pos_;
    }
    void moveLast() { pos_ = int(filas_.size()) - 1; }
    void move(int fila) { pos_ = fila; }

    int numCampos() const { return int(campos_.size()); }
    QString nombreCampo(int i) const { return campos_.value(i); }
    const QStringList& campos() const { return campos_; }
    int indiceCampo(const QString& nombre) const;
    bool tieneCampo(const QString& nombre) const { return indiceCampo(nombre) >= 0; }

    // The value of a field of the current row; throws db::Error when the
    // field does not exist or there is no current row.
    QVariant campo(const QString& nombre) const;
    QVariant campo(int indice) const;
    // A text field; Null reads as empty text.
    QString texto(const QString& nombre) const;
    // A date field through the conversion pair; Null reads as an invalid date.
    QDateTime fecha(const QString& nombre) const;

    // Moves to the first row, from the current one on, whose field equals the
    // value (texts exactly); leaves the cursor at eof when none does.
    bool find(const QString& nombre, const QVariant& valor);

    const QVector<QVariantList>& filas() const& { return filas_; }
    // A recordset that is about to go hands its rows over, so that a loop
    // over the rows of a call's answer never reads freed memory.
    QVector<QVariantList> filas() && { return std::move(filas_); }
    // Rows read later of the same result, after those held.
    void agrega(const QVector<QVariantList>& filas) { filas_ += filas; }

private:
    const QVariantList& filaActual() const;

    QStringList campos_;
    QVector<QVariantList> filas_;
    int pos_ = 0;
};

}  // namespace db
