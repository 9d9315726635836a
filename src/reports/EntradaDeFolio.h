#pragma once
#include "reports/Periodos.h"

#include <QObject>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

// The folio and year boxes through which the print lists take a matter by
// hand: up to five digits of folio and a year of up to four (the years of the
// Anio table listed, the current one shown). Enter in either box is Enter().
class EntradaDeFolio : public QObject {
    Q_OBJECT
public:
    // Both boxes are made in padre, the folio's first.
    explicit EntradaDeFolio(QWidget* padre);

    QLineEdit* txtFolio;
    QComboBox* CboAnio;

    // The typed matter when it exists; otherwise the clerk is told and there
    // is none. The folio box is emptied, unless the database failed.
    std::optional<informes::FolioAnio> tecleado();

signals:
    void Enter();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
