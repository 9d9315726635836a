#pragma once
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDateTime>
#include <memory>

class CmbClaveDescrip;

// A database, a fixed clock and the follow-up screens opened as a user would.
class PruebaDePantalla : public PruebaConBase {
protected:
    // The client's clock, fixed an hour after the server's, to the minute.
    QDateTime ahora;

    void SetUp() override;
    // Logs in a user of an area whose preferences name it.
    void entraComo(const QString& usuario, const QString& area, const QString& nombreArea);
    // Opens the screen and looks the matter up in it.
    template <typename Pantalla>
    std::unique_ptr<Pantalla> abre(const seguimiento::Llave& llave)
    {
        auto p = std::make_unique<Pantalla>();
        busca(*p, llave);
        return p;
    }
    template <typename Pantalla>
    void busca(Pantalla& p, const seguimiento::Llave& llave);

    // The last message box text, or empty when none was shown.
    QString ultimoMensaje() const;
    // Chooses the list item whose text ends with " - " and the key (or starts with the key).
    static void eligeClave(CmbClaveDescrip* lista, const QString& clave);
    QString columna(const seguimiento::Llave& llave, const char* nombre);
};

#include "controls/DatosCapturaInicial.h"

template <typename Pantalla>
void PruebaDePantalla::busca(Pantalla& p, const seguimiento::Llave& llave)
{
    p.DatosCapturaInicial->AsignaFolioAControl(llave.folio);
    p.DatosCapturaInicial->AsignaAnioACombo(llave.anio);
    p.DatosCapturaInicial->RecuperaDatos();
}
