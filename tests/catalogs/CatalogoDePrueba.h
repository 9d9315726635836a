#pragma once
#include "catalogs/PantallaCatalogo.h"
#include "support/BaseDePrueba.h"

#include <QString>
#include <memory>

class QLineEdit;

// A database and a catalog screen driven as a user would: buttons clicked,
// keys typed, answers queued for the boxes it shows.
//
//   auto p = abre(catalogos::definicionTipoDocto());
//   clic(*p, "CmdAgregar");
//   escribe(*p, "MaskEdBox1", "5");
//   dialogos->responde(dialogos::Respuesta::Aceptar);   // "Registro añadido"
//   clic(*p, "CmdGuardar");
class PruebaDeCatalogo : public PruebaConBase {
protected:
    // Builds the screen, shows it and reads its table.
    std::unique_ptr<catalogos::PantallaCatalogo> abre(const catalogos::DefinicionCatalogo& d,
                                                      const QString& clavePadre = {});
    // Shows and loads a screen built elsewhere (a catalog with hooks).
    template <typename P>
    std::unique_ptr<P> carga(std::unique_ptr<P> p)
    {
        p->show();
        p->carga();
        return p;
    }

    // Clicks a button by its name (a disabled or hidden one does nothing, as for a user).
    static void clic(QWidget& p, const char* boton);
    // Types into a text box or the key box, after emptying what it shows
    // (the key box keeps its mask).
    static void escribe(QWidget& p, const char* control, const QString& texto);
    // Chooses the entry of a list with that text (empty: none).
    static void elige(QWidget& p, const char* control, const QString& entrada);
    // What a control shows: a box's text (prompt blanks included), a list's entry.
    static QString texto(const QWidget& p, const char* control);
    static bool habilitado(const QWidget& p, const char* control);
    // The buttons as the user sees them.
    static catalogos::Botones botones(const QWidget& p);

    // The last message box's text, or empty.
    QString ultimoMensaje() const;
    int filas(const QString& sql, const QVariantList& valores = {});
    // The first column of a query's first row as text; "<ninguno>" without rows.
    QString uno(const QString& sql, const QVariantList& valores = {});
    // "&Guardar", with its "Registro ..." box answered.
    void guardaConAviso(QWidget& p);
    // A matter that uses the given catalog keys (column, value), on any connection.
    void asuntoCon(db::Connection& c, const QString& folio, const QVector<QPair<QString, QString>>& claves);
};
