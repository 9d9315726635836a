#pragma once
#include <QPlainTextEdit>

// A multi-line text box held to a number of characters (0: no limit). Tab and
// Enter move to the next field; it may select its whole text on entry.
class CajaMultilinea : public QPlainTextEdit {
    Q_OBJECT
public:
    CajaMultilinea(const char* nombre, int maximo, bool seleccionaAlEntrar, QWidget* padre);

    QString Text() const { return toPlainText(); }
    void setText(const QString& texto);
    int maximo() const { return maximo_; }

protected:
    void focusInEvent(QFocusEvent* evento) override;

private:
    void recorta();

    int maximo_;
    bool seleccionaAlEntrar_;
};
