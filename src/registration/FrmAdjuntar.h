#pragma once
#include "llamadas/GuardadoIncierto.h"

#include <QDialog>

class CmdCerrar;
class CmdGuardar;
class QLabel;
class QListWidget;
class QPushButton;

// Picks scanned files from the scanned-files folder and links the selection
// to one matter, all files or none.
class FrmAdjuntar : public QDialog {
    Q_OBJECT
public:
    // The matter the lookup found. Throws nothing: an unavailable folder is told.
    FrmAdjuntar(const QString& folio, const QString& anio, QWidget* padre = nullptr);

    static constexpr int kMaximoSeleccion = 255;

private:
    void EligeArchivo();
    void Agrega();
    void Quita();
    void Guarda();
    // The link of one file to the matter, as the session remembers a store
    // whose answer was lost.
    llamadas::Guardado vinculo(const QString& nombre) const;

    QListWidget* Archivos;
    QPushButton* CmdAgregar;
    QPushButton* CmdQuitar;
    QListWidget* LstArchivos;
    QLabel* Imagen;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    QString folio_;
    QString anio_;
};
