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
    // What one side does to the other: delete it or take its role away.
    struct Lado {
        QString usuario;
        QString otro;
        bool elimina;
    };

    // The screen's check, then the write: "hecho", the refusal's text, or the error.
    QString actua(db::Connection& c, const Lado& lado, std::barrier<>& ambos)
    {
        Supuesto cambio;
        if (lado.elimina)
            cambio.usuarioEliminado = lado.otro;
        else {
            cambio.usuario = lado.otro;
            cambio.nuevoRol = QStringLiteral("rol03");
        }
        const bool pasa = HayAdministrador(c, cambio);
        ambos.arrive_and_wait();
        if (!pasa)
            return QStringLiteral("la pantalla lo detuvo");
        const catalogos::DefinicionCatalogo usuarios = catalogos::definicionUsuarios();
        catalogos::DatosCatalogo datos(c, usuarios);
        try {
            if (lado.elimina) {
                const bool eliminado = datos.elimina(lado.otro) == catalogos::ResultadoEliminar::Eliminado;
                return eliminado ? kHecho : QStringLiteral("no eliminado");
            }
            return datos.actualiza(lado.otro, {{QStringLiteral("ClaveRol"), QStringLiteral("rol03")}}) == 1
                       ? kHecho
                       : QStringLiteral("no actualizado");
        } catch (const catalogos::EscrituraRehusada& r) {
            return r.aviso;
        } catch (const db::Error& e) {
            return e.description();
        }
    }
};

TEST_P(UltimoAcceso, NuncaQuedanCeroAdministradoresYElPerdedorRecibeElAviso)
{
    const Lado rondas[][2] = {
        {{QStringLiteral("ana"), QStringLiteral("luis"), true}, {QStringLiteral("luis"), QStringLiteral("ana"), true}},
        {{QStringLiteral("ana"), QStringLiteral("luis"), false},
         {QStringLiteral("luis"), QStringLiteral("ana"), false}},
        {{QStringLiteral("ana"), QStringLiteral("luis"), true}, {QStringLiteral("luis"), QStringLiteral("ana"), false}},
    };
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        for (const auto& lados : rondas) {
            conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios"));
            creaUsuario(conexion(), QStringLiteral("ana"), QStringLiteral("a1"), QStringLiteral("rol01"));
            creaUsuario(conexion(), QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("rol01"));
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
