#pragma once
#include <QPushButton>
#include <QStyle>

// A square command button with its picture above its caption: the look every
// working screen gives its command buttons. Its one event is Click.
class BotonImagen : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool causaValidacion READ causaValidacion CONSTANT)

public:
    struct Diseno {
        const char* nombre;  // objectName: the control's name on every screen
        QString texto;       // caption, '&' marks the access key
        QString ayuda;       // tooltip
        QStyle::StandardPixmap icono;
        bool fuentePropia = true;     // the buttons' own small font, or the system's
        bool causaValidacion = true;  // false: takes the focus without validating the field it leaves
        int ancho = 53;
        int tamanoIcono = 24;
    };

    BotonImagen(const Diseno& diseno, QWidget* padre);

    // Room on both sides of the caption, together.
    static constexpr int kMargenTexto = 8;

    // Whether a field's validation may hold the focus back when this button
    // is clicked (the close and clear buttons never wait for it).
    bool causaValidacion() const { return causaValidacion_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Once per click of the enabled button (mouse, access key, or Enter when default).
    void Click();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void ajustaAncho();

    bool causaValidacion_;
    QSize tamano_;
    int anchoDisenio_;
};
