#pragma once
#include <QTimer>
#include <QWidget>

// One line of text that scrolls to the left, a character at a time, at a
// fixed interval, wrapping round.
class TextoDesplazable : public QWidget {
    Q_OBJECT

public:
    explicit TextoDesplazable(QWidget* padre = nullptr);

    void setTexto(const QString& texto);
    // The text as it shows now (already turned by the ticks so far).
    const QString& textoVisible() const { return visible_; }
    void setIntervalo(int ms) { reloj_.setInterval(ms); }
    int intervalo() const { return reloj_.interval(); }
    // One step of the scrolling.
    void avanza();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QTimer reloj_;
    QString visible_;
};
