#pragma once
#include "platform/reportengine/VisorReporte.h"

#include <QDialog>

class MensajeTemporal;
class QLabel;
class QPushButton;

// The report preview: the pages of the report last given to CRViewer1, with
// page navigation, zoom and printing; its wait panel shows while pages are
// counted or printed. Opened modally by the report run.
class FrmVerReporte : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerReporte(QWidget* padre = nullptr);

    reportes::VisorReporte* CRViewer1;
    QPushButton* CmdCerrar;
    QLabel* Image1;
    MensajeTemporal* mensajeTemporal;

protected:
    void showEvent(QShowEvent* e) override;
};
