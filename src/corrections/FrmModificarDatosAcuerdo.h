#pragma once
#include "corrections/CorreccionDeAsunto.h"
#include "nucleo/EnviosDelAsunto.h"
#include "nucleo/TecleadoRehusado.h"

#include <QDialog>
#include <optional>

class CajaMultilinea;
class CmbClaveDescrip;
class CmdCerrar;
class CmdGuardar;

// Correction of the routing agreement of the matter the correction screen
// loaded: instruction, priority and indication; the for-information
// instruction concludes the matter.
class FrmModificarDatosAcuerdo : public QDialog {
    Q_OBJECT
public:
    // The agreement as the dialog shows it, or as the clerk typed it.
    struct Acuerdo {
        QString instruccion;
        QString prioridad;
        QString indicacion;
        bool operator==(const Acuerdo&) const = default;
    };
    // What the clerk typed over what the dialog showed, kept when a store was
    // refused because another user changed the matter.
    struct Tecleado {
        Acuerdo mostrado;
        Acuerdo tecleado;
        // How the lists showed the clerk's instruction and priority.
        QString textoInstruccion;
        QString textoPrioridad;
    };

    // With `tecleado`, what the clerk changed before a refused store is put
    // back over the matter as loaded now.
    FrmModificarDatosAcuerdo(const AsuntoCargado& asunto, QWidget* padre = nullptr,
                             const std::optional<Tecleado>& tecleado = std::nullopt);
    // Whether a correction was stored while the dialog was open, and the
    // version of the matter's row after it.
    bool Almacenado() const { return almacenado_; }
    qint64 VersionEscrita() const { return asunto_.Version; }
    // Set when the last store was refused because another user changed the
    // matter after the clerk changed something.
    const std::optional<Tecleado>& Rehusado() const { return rehusado_; }
    // Whether the agreement of the matter as loaded can be corrected: not
    // once the matter was concluded for information.
    static bool Corregible(const AsuntoCargado& asunto);
    // What the clerk changed, to be shown when it cannot go back.
    static QList<tecleadoRehusado::TextoNoDevuelto> Textos(const Tecleado& tecleado);

private:
    void Guarda();
    Acuerdo enPantalla() const;
    void muestra(const Acuerdo& a);

    AsuntoCargado asunto_;
    Acuerdo mostrado_;
    std::optional<Tecleado> rehusado_;
    CmbClaveDescrip* CmbInstruccionAsunto;
    CmbClaveDescrip* CmbPrioridadAsunto;
    CajaMultilinea* TxtIndicacion;
    ::CmdGuardar* CmdGuardar;
    ::CmdCerrar* CmdCerrar;
    bool almacenado_ = false;
    // The correction whose answer was lost, until the next Guardar finds out.
    EnviosDelAsunto envios_;
};
