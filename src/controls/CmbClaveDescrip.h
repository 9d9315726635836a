#pragma once
#include <QVariantList>
#include <QWidget>

class QComboBox;

// The key+description list: each row of a two-column query becomes one item
// that joins key and description; the key is cut back out of the current text
// by its width, since every key of the system has a fixed width.
class CmbClaveDescrip : public QWidget {
    Q_OBJECT
public:
    explicit CmbClaveDescrip(QWidget* padre = nullptr);

    // The first (last) `TotalCarac` characters of the current text.
    QString Clave(int TotalCarac) const;
    QString ClaveDerecha(int TotalCarac) const;

    // The chosen item, from 0; -1 when none is chosen (also when the text was
    // typed over the choice). Writing an index chooses that item and raises Click.
    int ListIndex() const;
    void setListIndex(int indice);
    // The key of the chosen item as the query gave it, whatever its width or
    // the characters of its description; empty when no item is chosen.
    QString ClaveElegida() const;
    // The key, exactly as the query gave it (blanks kept), of the item whose
    // text the list shows, chosen or typed in full; empty when the text is no
    // item's, so that a typed text never passes for a key.
    QString ClaveDelTexto() const;

    bool Enabled() const { return isEnabled(); }

    // The fills append (hosts that refill call Clear first). Values are bound
    // in order to the '?' of the query.
    void LLenaCmbClaveDescrip(const QString& sentencia, const QVariantList& valores = {});
    void LLenaCmbDescripClave(const QString& sentencia, const QVariantList& valores = {});
    void LlenaCmbConUnDato(const QString& sentencia, const QVariantList& valores = {});
    // Refills the list, as Clear and a fill would: the items are replaced only
    // once the query has answered, so that a read that fails leaves the list,
    // its choice and its text as they were.
    void RellenaCmbClaveDescrip(const QString& sentencia, const QVariantList& valores = {});
    void RellenaCmbDescripClave(const QString& sentencia, const QVariantList& valores = {});
    void RellenaCmbConUnDato(const QString& sentencia, const QVariantList& valores = {});

    // Chooses every item whose first (last) characters equal the key; the last
    // match ends up chosen. Without a match the earlier choice stands.
    void EstableceElemento(const QString& Clave, int TotalCarac);
    void EstableceElementoDerecha(const QString& Clave, int TotalCarac);

    // Chooses the item whose key is exactly `clave` (raising Click); none when
    // no item has it.
    void EligeClave(const QString& clave);
    // The text of the item whose key is exactly `clave`; empty when none has it.
    QString TextoDeLaClave(const QString& clave) const;

    void QuitaSeleccion() { setListIndex(-1); }
    void Clear();

    QString Text() const;
    void setText(const QString& texto);
    int ListCount() const;

    QComboBox* combo() const { return combo_; }

signals:
    void Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Disposicion { ClaveDescrip, DescripClave, UnDato };
    void llena(const QString& sentencia, const QVariantList& valores, Disposicion disposicion, bool reemplaza);

    QComboBox* combo_;
};

// The year a list of years shows, without the blanks around it (a year is
// never cut from its text); empty after telling the year's rule when that is
// not four digits.
QString AnioElegido(const CmbClaveDescrip& lista);

// A matter's year list: refilled from the years' catalog, showing the current
// year. A read that fails is told, naming the list, and the list keeps the
// years it had.
void llenaListaDeAnios(CmbClaveDescrip& lista);
