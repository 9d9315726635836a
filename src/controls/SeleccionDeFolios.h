#pragma once
#include <QFrame>
#include <QVariantList>

class CmbClaveDescrip;
class Folio;
class QListWidget;
class QPushButton;

// A condition on folios and years, with the values it binds in order.
struct CondicionDeFolios {
    QString texto;
    QVariantList valores;
};

// A list of folios, each checked against the database when added, that turns
// into a filter condition.
class SeleccionDeFolios : public QFrame {
    Q_OBJECT
public:
    explicit SeleccionDeFolios(QWidget* padre = nullptr);

    // Refills the year list and shows the current year.
    void EstableceAnio();
    // "(Folio = ? And Anio = ?) Or ..." for every listed item; empty for none.
    CondicionDeFolios SentenciaDeFolios() const;

    void AgregaFolio();
    void QuitaFolioDeLista();

private:
    ::Folio* MskFolio;
    CmbClaveDescrip* CmbAnio;
    QPushButton* CmdAgregarFolio;
    QPushButton* CmdQuitarFolio;
    QListWidget* LstFolios;
};
