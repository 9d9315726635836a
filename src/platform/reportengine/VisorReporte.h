#pragma once
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Error.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace reportes {

// Shows a report's pages one at a time, with page navigation, zoom and a
// print button (the host decides what printing does). The first page shows
// as soon as it is laid out; the others are counted in the background while
// the window waits for the user, and each is built when it is shown.
class VisorReporte : public QWidget {
    Q_OBJECT
public:
    explicit VisorReporte(QWidget* padre = nullptr);

    void setReportSource(std::shared_ptr<Composicion> reporte);
    std::shared_ptr<Composicion> reportSource() const { return reporte_; }
    // Shows the report from its first page.
    void viewReport();

    // How the viewer waits for every page to be counted (to show the last):
    // the host shows its wait panel and answers false when the user stopped
    // the wait. Without it the count runs to its end at once.
    void fijaEspera(std::function<bool(Composicion&)> espera) { espera_ = std::move(espera); }
    // What the host does when the report's rows could not be read: the
    // viewer has let the report go (its read closed) and shows nothing.
    void fijaAlFallar(std::function<void(const Error&)> alFallar) { alFallar_ = std::move(alFallar); }

    int paginaActual() const { return pagina_; }  // from 0
    // The pages known so far: all of them once the count is complete.
    int totalPaginas() const;
    bool conteoCompleto() const;
    void muestraPagina(int pagina);
    void muestraUltimaPagina();
    // Percent of the real size; 0 fits the page's width to the window.
    void fijaZoom(int porciento);
    // The page as it is shown.
    QImage imagenActual() const;

signals:
    void imprimir();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Runs a step of the count; false when the rows could not be read.
    bool cuentaProtegido(const std::function<void()>& paso);
    void cuentaEnSegundoPlano();
    void dibuja();
    void actualizaBotones();

    // What the page shown was drawn for.
    struct Dibujada {
        const Composicion* reporte = nullptr;
        int pagina = -1;
        double ppp = 0;
        bool completa = false;
        int reinicios = 0;
        bool operator==(const Dibujada&) const = default;
    };

    std::shared_ptr<Composicion> reporte_;
    Dibujada dibujada_;
    std::function<bool(Composicion&)> espera_;
    std::function<void(const Error&)> alFallar_;
    int reinicios_ = 0;
    int pagina_ = 0;
    int zoom_ = 0;
    QTimer* conteo_;
    QPushButton* primera_;
    QPushButton* anterior_;
    QPushButton* siguiente_;
    QPushButton* ultima_;
    QLabel* numero_;
    QComboBox* CmbZoom;
    QPushButton* imprimir_;
    QScrollArea* area_;
    QLabel* hoja_;
};

}  // namespace reportes
