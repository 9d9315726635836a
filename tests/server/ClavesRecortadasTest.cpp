#include "platform/db/Recordset.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

namespace {

// A database of the version before the repair, holding matters whose keys
// the screens stored trimmed, brought up to date.
class ClavesRecortadas : public PruebaConBase {
protected:
    void SetUp() override
    {
        sinEsquema = true;
        PruebaConBase::SetUp();
    }
    void agrega(const QString& sql, const QVariantList& valores) { conexion().ejecuta(sql, valores); }
    QString columna(const QString& folio, const char* campo)
    {
        return prueba::columna(conexion(), {folio, QStringLiteral("2024")}, QString::fromLatin1(campo));
    }
};

struct CasoDeClave {
    const char* folio;
    const char* columna;
    const char* guardada;
    const char* esperada;
};

TEST_P(ClavesRecortadas, SoloLaClaveQueUnaSolaDelCatalogoCompletaSeRepara)
{
    servidor::actualiza(conexion(), 7);
    prueba::agregaClavesConBlancos(conexion());
    agrega(QStringLiteral("INSERT INTO TipoAsuntos (CveCatAsunto, CveTipoAsunto, Descripcion) VALUES (?, ?, ?)"),
           {"02", "Y ", "Ye"});
    for (const char* estado : {" W", "W "})
        agrega(QStringLiteral("INSERT INTO EstadosRepublica (CveEstadoRepublica, Nombre) VALUES (?, ?)"),
               {estado, QStringLiteral("Estado %1").arg(QString::fromLatin1(estado).trimmed())});
    agrega(QStringLiteral("INSERT INTO Localidades (CveMunicipio, CveLocalidad, Nombre) VALUES (?, ?, ?)"),
           {"001", "12  ", "Doce"});

    const CasoDeClave casos[] = {
        {"00001", "CveTipoAsunto", "Z", "Z "},         // the category's one type that fits
        {"00001", "CveEstadoRepublica", "Q", " Q"},    // blank-filled on the left
        {"00002", "CveEstadoRepublica", "W", "W"},     // " W" and "W " both fit: left as it is
        {"00003", "CveEstadoRepublica", "X", "X"},     // no key fits
        {"00003", "CveTipoAsunto", "Y", "Y"},          // "Y " belongs to another category
        {"00004", "CveLocaInteresado", "12", "12  "},  // a locality within its municipality
        {"00004", "CveLocaSuscriptor", "12", "12"},    // the signer's municipality has no such locality
        {"00005", "CveEstadoRepublica", "QN", "QN"},   // a key as it stands is never touched
        {"00005", "CveTipoAsunto", "", ""},            // nor an empty one
    };
    for (const char* folio : {"00001", "00002", "00003", "00004", "00005"}) {
        AsuntoDePrueba asunto(QString::fromLatin1(folio), QStringLiteral("2024"));
        for (const CasoDeClave& c : casos)
            if (qstrcmp(c.folio, folio) == 0)
                asunto.con(QString::fromLatin1(c.columna), QString::fromLatin1(c.guardada));
        // Municipality "001" for the interested party, "002" for the signer.
        asunto.inserta(conexion());
    }

    servidor::actualiza(conexion());
    for (const CasoDeClave& c : casos)
        EXPECT_EQ(columna(QString::fromLatin1(c.folio), c.columna), QString::fromLatin1(c.esperada))
            << c.folio << " " << c.columna;
    // A repaired matter is found again with its catalog's descriptions.
    db::Recordset tipo = conexion().consulta(
        QStringLiteral("SELECT t.Descripcion FROM DetalleDelAsunto a JOIN TipoAsuntos t "
                       "ON a.CveCatAsunto = t.CveCatAsunto AND a.CveTipoAsunto = t.CveTipoAsunto WHERE a.Folio = ?"),
        {"00001"});
    ASSERT_FALSE(tipo.vacio());
    EXPECT_EQ(tipo.texto(QStringLiteral("Descripcion")), QStringLiteral("Zeta"));
}

INSTANCIA_EN_MOTORES(ClavesRecortadas);

}  // namespace
