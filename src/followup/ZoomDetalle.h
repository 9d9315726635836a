#pragma once
#include <QGroupBox>
#include <QLabel>

class QPlainTextEdit;
class QSpinBox;

// The ">>" label beside a long text: a click shows the whole text enlarged.
class EtiquetaZoom : public QLabel {
    Q_OBJECT
public:
    EtiquetaZoom(const char* nombre, const QString& ayuda, QWidget* padre);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

// The frame that shows a long text enlarged over the frames of its tab, with
// a font-size spinner; the pointer moving over the text hides it again. What
// is typed into it goes nowhere.
class MarcoZoom : public QGroupBox {
    Q_OBJECT
public:
    MarcoZoom(const char* nombre, const char* nombreTexto, const char* nombreSpinner, QWidget* padre);

    void muestra(const QString& titulo, const QString& texto);
    QPlainTextEdit* texto() const { return txtZoom_; }
    QSpinBox* tamanioLetra() const { return tamanioLetra_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPlainTextEdit* txtZoom_;
    QSpinBox* tamanioLetra_;
};
