#pragma once
#include <QDialog>

class CmdCerrar;
class CmdImprimir;
class QLabel;
class QListWidget;

// The scanned files linked to one matter: a click previews one, "Imprimir"
// opens it with the desktop's application for pictures.
class FrmVerArchivosAdjuntos : public QDialog {
    Q_OBJECT
public:
    // The matter of the screen that opens the viewer. Throws db::Error.
    FrmVerArchivosAdjuntos(const QString& folio, const QString& anio, QWidget* padre = nullptr);
    // Opens it over the screen of the matter; when the list of files cannot be
    // read, says so and the screen goes on as it was.
    static void muestra(const QString& folio, const QString& anio, QWidget* padre);

    // The file of the entry last clicked; empty until one is.
    QString Ruta() const { return ruta_; }

private:
    void EligeArchivo();
    void Imprime();

    QListWidget* lista;
    QLabel* Imagen;
    QLabel* Label4;
    ::CmdImprimir* CmdImprimir;
    ::CmdCerrar* CmdCerrar;
    QString ruta_;
};
