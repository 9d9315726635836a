#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

// The folio box: a masked box for the five-digit folio with its caption. The
// text reads back with a blank in every position not typed.
class Folio : public QWidget {
    Q_OBJECT
public:
    explicit Folio(QWidget* padre = nullptr);

    // The box's text as shown ("     " when empty). The class bears the
    // control's name, so its `Folio` property is spelt folio()/setFolio().
    QString folio() const;
    void setFolio(const QString& texto);
    // True when no digit is in the box, whatever blanks the mask shows.
    bool vacio() const;

    void BloqueaFolio();
    void DesBloqueaFolio();

    QLineEdit* caja() const { return caja_; }

signals:
    void KeyDownF2();
    // Enter went down in the box; the value is a copy.
    void KeyPress(int KeyAscii);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* etiqueta_;
    QLineEdit* caja_;
};

// A folio as stored: the digits typed, left-padded with zeros to five.
QString folioCompleto(const QString& texto);
