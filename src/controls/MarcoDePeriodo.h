#pragma once
#include <QDate>
#include <QGroupBox>
#include <optional>

class QDateEdit;
class QLabel;
class QRadioButton;

// The first and last day of a chosen period, both included.
struct DiasElegidos {
    QDate desde;
    QDate hasta;
};

// The period frame ("FraAlcanceDias") of the screens that choose matters by
// day: the day of today, a range of dates (its labels and pickers shown only
// while it is chosen) and, where the screen offers it, every day since the
// system began. It opens on today, both pickers on the client's today.
class MarcoDePeriodo : public QGroupBox {
    Q_OBJECT
public:
    enum class Forma {
        EnRenglon,     // today and the range side by side, the pickers below; no "since the beginning"
        RangoEnMedio,  // the three options one under another, the pickers under the range's option
        RangoAlFinal,  // the three options one under another, the pickers last
    };

    MarcoDePeriodo(const QString& titulo, const QString& textoRango, Forma forma, QWidget* padre);

    QRadioButton* OptAlcanceDias_0;
    QRadioButton* OptAlcanceDias_1;
    QRadioButton* OptAlcanceDias_2 = nullptr;
    QLabel* LblFechaIni;
    QLabel* LblFechaFin;
    QDateEdit* DTPFechaIni;
    QDateEdit* DTPFechaFin;

    // Today chosen again, and the frame open to changes.
    void reinicia();
    // The days chosen: `hoy` alone for today's option; none since the beginning.
    std::optional<DiasElegidos> dias(const QDate& hoy) const;

private:
    void muestraRango();
};
