#pragma once
#include "platform/reportengine/Paginas.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace reportes {

// Shows a report's pages one at a time, with page navigation, zoom and a
// print button (the host decides what printing does).
class VisorReporte : public QWidget {
    Q_OBJECT
public:
    explicit VisorReporte(QWidget* padre = nullptr);

    void setReportSource(std::shared_ptr<const Documento> documento);
    std::shared_ptr<const Documento> reportSource() const { return documento_; }
    // Shows the report from its first page.
    void viewReport();

    int paginaActual() const { return pagina_; }        // from 0
    int totalPaginas() const;
    void muestraPagina(int pagina);
    // Percent of the real size; 0 fits the page's width to the window.
    void fijaZoom(int porciento);
    // The page as it is shown.
    QImage imagenActual() const;

signals:
    void imprimir();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void dibuja();
    void actualizaBotones();

    std::shared_ptr<const Documento> documento_;
    int pagina_ = 0;
    int zoom_ = 0;
    QPushButton* primera_;
    QPushButton* anterior_;
    QPushButton* siguiente_;
    QPushButton* ultima_;
    QLabel* numero_;
    QComboBox* cmbZoom_;
    QPushButton* imprimir_;
    QScrollArea* area_;
    QLabel* hoja_;
};

}  // namespace reportes
