#include "catalogs/DatosCatalogo.h"
#include "platform/db/Error.h"
#include "security/CatalogosDeSeguridad.h"
#include "security/ReglasSeguridad.h"
#include "startup/UsuariosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <barrier>
#include <functional>
#include <thread>

namespace {

using reglasSeguridad::HayAdministrador;
using reglasSeguridad::Supuesto;

const QString kHecho = QStringLiteral("hecho");

// Two administrators at once, each on a workstation of its own, each taking
// away the other's way in: its screen checks first (both pass, the other is
// still there), then the write goes through the catalog's data, whose
// transaction checks again. Both sides wait for each other between the two
// steps, so the checks always see the same database.
class UltimoAcceso : public PruebaConBase {
protected:
    // What one side does to the other: delete it, give it a role without the
    // way in, or take a way in from its role.
    enum class Accion { Elimina, Degrada, QuitaPermiso };
    struct Lado {
        QString otro;
        QString rolDelOtro;
        Accion accion;
    };

    // The screen's check, then the write: "hecho", the refusal's text, or the error.
    QString actua(db::Connection& c, const Lado& lado, std::barrier<>& ambos)
    {
        Supuesto cambio;
        switch (lado.accion) {
        case Accion::Elimina: cambio.usuarioEliminado = lado.otro; break;
        case Accion::Degrada:
            cambio.usuario = lado.otro;
            cambio.nuevoRol = QStringLiteral("rol03");
            break;
        case Accion::QuitaPermiso:
            cambio.rolSinPermiso = lado.rolDelOtro;
            cambio.menuSinPermiso = QStringLiteral("MnuUsuarioRol");
            break;
        }
        const bool pasa = HayAdministrador(c, cambio);
        ambos.arrive_and_wait();
        if (!pasa)
            return QStringLiteral("la pantalla lo detuvo");
        const catalogos::DefinicionCatalogo usuarios = catalogos::definicionUsuarios();
        const catalogos::DefinicionCatalogo permisos = catalogos::definicionRol_Opcion();
        catalogos::DatosCatalogo datos(c, usuarios);
        try {
            switch (lado.accion) {
            case Accion::Elimina:
                return datos.elimina(lado.otro) == catalogos::ResultadoEliminar::Eliminado
                           ? kHecho
                           : QStringLiteral("no eliminado");
            case Accion::Degrada: {
                // As the users screen corrects: over the row as it read it.
                const std::optional<catalogos::Fila> leida = datos.busca(lado.otro);
                std::optional<catalogos::Fila> ahora;
                return leida && datos.corrige(lado.otro, {{QStringLiteral("ClaveRol"), QStringLiteral("rol03")}},
                                              *leida, ahora) == catalogos::ResultadoCorreccion::Corregido
                           ? kHecho
                           : QStringLiteral("no actualizado");
            }
            case Accion::QuitaPermiso:
                return catalogos::DatosCatalogo(c, permisos, lado.rolDelOtro)
                                   .elimina(QStringLiteral("MnuUsuarioRol")) == catalogos::ResultadoEliminar::Eliminado
                           ? kHecho
                           : QStringLiteral("no quitado");
            }
            return {};
        } catch (const catalogos::EscrituraRehusada& r) {
            return r.aviso;
        } catch (const db::Error& e) {
            return e.description();
        }
    }
};

TEST_P(UltimoAcceso, NuncaQuedanCeroAdministradoresYElPerdedorRecibeElAviso)
{
    // "ana" holds "rol02" and "luis" "rol06": each role grants the way in.
    const auto contraLuis = [](Accion a) { return Lado{QStringLiteral("luis"), QStringLiteral("rol06"), a}; };
    const auto contraAna = [](Accion a) { return Lado{QStringLiteral("ana"), QStringLiteral("rol02"), a}; };
    const Lado rondas[][2] = {
        {contraLuis(Accion::Elimina), contraAna(Accion::Elimina)},
        {contraLuis(Accion::Degrada), contraAna(Accion::Degrada)},
        {contraLuis(Accion::Elimina), contraAna(Accion::Degrada)},
        {contraLuis(Accion::QuitaPermiso), contraAna(Accion::QuitaPermiso)},
        {contraLuis(Accion::QuitaPermiso), contraAna(Accion::Elimina)},
    };
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        for (const auto& lados : rondas) {
            conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios"));
            creaUsuario(conexion(), QStringLiteral("ana"), QStringLiteral("a1"), QStringLiteral("rol02"));
            creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol06"));
            for (const char* rol : {"rol02", "rol06"})
                otorga(conexion(), QString::fromLatin1(rol),
                       {QStringLiteral("MnuAdministrar"), QStringLiteral("MnuUsuarioRol"),
                        QStringLiteral("MnuRolOpcion")});
            std::barrier<> ambos(2);
            QString resultado[2];
            std::vector<std::thread> hilos;
            for (int i = 0; i < 2; ++i)
                hilos.emplace_back([&, i] {
                    db::Connection c(ajustesBD());
                    c.open();
                    resultado[i] = actua(c, lados[i], ambos);
                });
            for (auto& h : hilos)
                h.join();
            ASSERT_TRUE(HayAdministrador(conexion())) << "vuelta " << vuelta;
            QStringList ambosResultados{resultado[0], resultado[1]};
            ambosResultados.sort();
            EXPECT_EQ(ambosResultados, QStringList({reglasSeguridad::kSinAdministrador, kHecho}))
                << ambosResultados.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

INSTANCIA_EN_MOTORES(UltimoAcceso);

}  // namespace
