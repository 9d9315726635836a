#pragma once
#include <QDialog>

class CmdCerrar;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

// Every matter whose reminder falls today, with the summary of the one chosen.
class FrmRecordarFolios : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecordarFolios(QWidget* padre = nullptr);

private:
    void MuestraResumen();

    QTableView* DGFoliosARecordar;
    QStandardItemModel* modelo_;
    QPlainTextEdit* TxtAsunto;
    ::CmdCerrar* CmdCerrar;
};
