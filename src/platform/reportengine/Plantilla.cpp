// The template format, one XML file per report:
//
// <reporte titulo="..." papel="carta|oficio|a4" orientacion="vertical|horizontal">
//   <subtitulo>Área: {@1}</subtitulo>
//   <parametro numero="1" nombre="Área" tipo="texto|fecha|numero" formato="dd/MM/yyyy"/>   (up to three)
//   one data source:
//     <consulta parametros="1 2 2">SELECT ... WHERE a = ? AND b BETWEEN ? AND ?</consulta>
//     <procedimiento nombre="TMQS..."><argumento nombre="@CveArea" tipo="char" tamano="3"
//     parametro="1"/></procedimiento> <tabla nombre="TMQSTablaTmp" orden="Anio, Folio"/>
//   <grupo campo="Nombre" encabezado="Área: {Nombre}" pie="Asuntos del área: {@cuenta}"/>
//   <columna campo="Folio" titulo="Folio" ancho="8" alineacion="izquierda|centro|derecha"
//            tipo="texto|fecha|numero" formato="dd/MM/yyyy" ajuste="si" suma="si" clave="si"/>
//   <total texto="Total: {@cuenta}"/>
// </reporte>
//
// A query's '?' take the parameter fields listed in its "parametros", in order;
// without the list, the declared fields in number order. A date field listed
// as "3+" binds the start of the day after its date, so that a day range is
// written half-open: Fecha >= ? AND Fecha < ? with parametros="2 3+".
// "{enEspanol}" after a text in a query's ORDER BY sorts it in Spanish
// dictionary order on both engines (db::dialect::enEspanol).
// The columns marked clave="si" are the row's key (its folio and year): a row
// that goes on over another page shows them again at the top of each later
// part, the first followed by "(continúa)".
#include "platform/reportengine/Plantilla.h"

#include "platform/db/Dialect.h"
#include "platform/reportengine/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <pugixml.hpp>

namespace reportes {

namespace {

// Reads the nodes of a template's XML into a Plantilla. Every check fails through falla, so each
// message names the template's file.
class Lector {
public:
    explicit Lector(QString nombre) : nombre_(std::move(nombre)) {}

    // Throws an ErrorFormato Error. Being noreturn lets siNo and tipo end on a failing call
    // without a return.
    [[noreturn]] void falla(const QString& que) const
    {
        throw Error(ErrorFormato, QStringLiteral("La plantilla de reporte %1 no es válida: %2").arg(nombre_, que));
    }

    // pugixml gives an empty string for a missing attribute, so a missing attribute and an empty
    // one read the same here. The value is not trimmed.
    static QString atributo(const pugi::xml_node& n, const char* nombre)
    {
        return QString::fromUtf8(n.attribute(nombre).value());
    }

    // A value of blanks only counts as missing. The value comes back trimmed.
    QString requerido(const pugi::xml_node& n, const char* nombre) const
    {
        const QString v = atributo(n, nombre).trimmed();
        if (v.isEmpty())
            falla(QStringLiteral("falta el atributo %1 en <%2>.")
                      .arg(QString::fromUtf8(nombre), QString::fromUtf8(n.name())));
        return v;
    }

    // Case-insensitive. Empty or "no" is false, "si" or "sí" is true, and anything else fails,
    // e.g. "yes" or "1".
    bool siNo(const pugi::xml_node& n, const char* nombre) const
    {
        const QString v = atributo(n, nombre).trimmed().toLower();
        if (v.isEmpty() || v == QLatin1String("no"))
            return false;
        if (v == QLatin1String("si") || v == QStringLiteral("sí"))
            return true;
        falla(QStringLiteral("el atributo %1 vale \"%2\"; se espera si o no.").arg(QString::fromUtf8(nombre), v));
    }

    // A missing tipo means texto. Both "numero" and "número" are accepted; any other word fails.
    TipoValor tipo(const pugi::xml_node& n) const
    {
        const QString v = atributo(n, "tipo").trimmed().toLower();
        if (v.isEmpty() || v == QLatin1String("texto"))
            return TipoValor::Texto;
        if (v == QLatin1String("fecha"))
            return TipoValor::Fecha;
        if (v == QStringLiteral("numero") || v == QStringLiteral("número"))
            return TipoValor::Numero;
        falla(QStringLiteral("tipo desconocido \"%1\".").arg(v));
    }

    // The range is inclusive. A missing value fails in requerido with its own message, and a value
    // toInt cannot read, such as "2.5" or "x", fails here.
    int entero(const pugi::xml_node& n, const char* nombre, int minimo, int maximo) const
    {
        bool ok = false;
        const int v = requerido(n, nombre).toInt(&ok);
        if (!ok || v < minimo || v > maximo)
            falla(QStringLiteral("el atributo %1 debe ser un número de %2 a %3.")
                      .arg(QString::fromUtf8(nombre))
                      .arg(minimo)
                      .arg(maximo));
        return v;
    }

    // Only a letter or underscore followed by letters, digits or underscores passes, e.g.
    // TMQSTablaTmp. A dotted or bracketed name such as dbo.T fails.
    QString identificador(const pugi::xml_node& n, const char* nombre) const
    {
        static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        const QString v = requerido(n, nombre);
        if (!valido.match(v).hasMatch())
            falla(QStringLiteral("\"%1\" no es un nombre de tabla o procedimiento.").arg(v));
        return v;
    }

    // Accepts comma-separated column names, each optionally followed by ASC or DESC in any case.
    // For example, "Anio, Folio desc" passes and "Folio + 1" fails. An empty or blank value is
    // allowed and comes back as "".
    QString orden(const pugi::xml_node& n) const
    {
        static const QRegularExpression valido(
            QStringLiteral(
                "^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?(\\s*,\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(ASC|DESC))?)*\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString v = atributo(n, "orden");
        if (!v.trimmed().isEmpty() && !valido.match(v).hasMatch())
            falla(QStringLiteral("\"%1\" no es una lista de columnas para ordenar.").arg(v));
        return v.trimmed();
    }

    // Both attributes are case-insensitive. A missing papel means carta (Letter), a missing
    // orientacion means vertical, and any other value fails.
    void pagina(const pugi::xml_node& raiz, Plantilla& p) const
    {
        const QString papel = atributo(raiz, "papel").trimmed().toLower();
        if (papel.isEmpty() || papel == QLatin1String("carta"))
            p.papel = QPageSize::Letter;
        else if (papel == QLatin1String("oficio"))
            p.papel = QPageSize::Legal;
        else if (papel == QLatin1String("a4"))
            p.papel = QPageSize::A4;
        else
            falla(QStringLiteral("papel desconocido \"%1\".").arg(papel));
        const QString orientacion = atributo(raiz, "orientacion").trimmed().toLower();
        if (orientacion.isEmpty() || orientacion == QLatin1String("vertical"))
            p.orientacion = QPageLayout::Portrait;
        else if (orientacion == QLatin1String("horizontal"))
            p.orientacion = QPageLayout::Landscape;
        else
            falla(QStringLiteral("orientación desconocida \"%1\".").arg(orientacion));
    }

    // The number must be 1 to 3 and the name is required. formato is kept as written, untrimmed,
    // and may be empty.
    ParametroPlantilla parametro(const pugi::xml_node& n) const
    {
        ParametroPlantilla par;
        par.numero = entero(n, "numero", 1, 3);
        par.nombre = requerido(n, "nombre");
        par.tipo = tipo(n);
        par.formato = atributo(n, "formato");
        return par;
    }

    Columna columna(const pugi::xml_node& n) const
    {
        Columna c;
        c.campo = requerido(n, "campo");
        c.titulo = atributo(n, "titulo");
        // ok starts true, so a column without ancho keeps the default share of 1 and passes.
        // Values such as "0", "-2" or "abc" fail.
        bool ok = true;
        const QString ancho = atributo(n, "ancho").trimmed();
        if (!ancho.isEmpty())
            c.ancho = ancho.toDouble(&ok);
        if (!ok || c.ancho <= 0)
            falla(QStringLiteral("el ancho de la columna %1 debe ser un número mayor que cero.").arg(c.campo));
        const QString alineacion = atributo(n, "alineacion").trimmed().toLower();
        if (alineacion.isEmpty() || alineacion == QLatin1String("izquierda"))
            c.alineacion = Qt::AlignLeft;
        else if (alineacion == QLatin1String("centro"))
            c.alineacion = Qt::AlignHCenter;
        else if (alineacion == QLatin1String("derecha"))
            c.alineacion = Qt::AlignRight;
        else
            falla(QStringLiteral("alineación desconocida \"%1\".").arg(alineacion));
        c.tipo = tipo(n);
        c.formato = atributo(n, "formato");
        c.ajuste = siNo(n, "ajuste");
        c.suma = siNo(n, "suma");
        c.clave = siNo(n, "clave");
        // Checked after tipo is read, so a column with suma="si" must also say tipo="numero".
        if (c.suma && c.tipo != TipoValor::Numero)
            falla(QStringLiteral("sólo una columna de tipo numero puede sumarse (%1).").arg(c.campo));
        return c;
    }

    // Each of the three kinds of source is looked for, counting only the first child of each name.
    // Exactly one kind must be present. With two kinds, the later one would overwrite o.tipo, but
    // the count check rejects the template anyway.
    OrigenDatos datos(const pugi::xml_node& raiz, const Plantilla& p) const
    {
        OrigenDatos o;
        int fuentes = 0;
        if (const pugi::xml_node n = raiz.child("consulta")) {
            ++fuentes;
            o.tipo = OrigenDatos::Tipo::Consulta;
            // The leading blank is part of what is replaced, so only " {enEspanol}" written after
            // a space is substituted. A "{enEspanol}" without a space before it stays in the SQL
            // as written.
            o.consulta = QString::fromUtf8(n.child_value())
                             .trimmed()
                             .replace(QStringLiteral(" {enEspanol}"), db::dialect::enEspanol());
            if (o.consulta.isEmpty())
                falla(QStringLiteral("la consulta está vacía."));
            // simplified collapses runs of whitespace into single blanks, so splitting on one
            // blank finds every entry.
            const QString lista = atributo(n, "parametros").simplified();
            // Whether the attribute is present decides, not whether it is empty. parametros=""
            // binds no '?' at all, while a query with no parametros attribute binds every declared
            // field.
            if (n.attribute("parametros")) {
                for (const QString& s : lista.split(' ', Qt::SkipEmptyParts)) {
                    // For "3+", the '+' is chopped, numero is 3 and siguiente is true. For "x+",
                    // toInt fails and the template is rejected.
                    const bool siguiente = s.endsWith(QLatin1Char('+'));
                    bool ok = false;
                    const int numero = (siguiente ? s.chopped(1) : s).toInt(&ok);
                    if (!ok || !p.parametro(numero))
                        falla(QStringLiteral("la consulta usa el parámetro %1, que no está declarado.").arg(s));
                    if (siguiente && p.parametro(numero)->tipo != TipoValor::Fecha)
                        falla(QStringLiteral("sólo un parámetro de tipo fecha puede pasar al día siguiente (%1).")
                                  .arg(s));
                    // enlaces and diaSiguiente grow together, so index i of both describes the
                    // i-th '?'. A number may repeat, as in "1 2 2".
                    o.enlaces << numero;
                    o.diaSiguiente << siguiente;
                }
            } else {
                // With fields 1 and 3 declared, enlaces becomes {1, 3}, and diaSiguiente is all
                // false.
                for (int numero = 1; numero <= 3; ++numero)
                    if (p.parametro(numero)) {
                        o.enlaces << numero;
                        o.diaSiguiente << false;
                    }
            }
        }
        // Arguments are read in document order, and each one is checked against the fields
        // declared before this call.
        if (const pugi::xml_node n = raiz.child("procedimiento")) {
            ++fuentes;
            o.tipo = OrigenDatos::Tipo::Procedimiento;
            o.procedimiento = identificador(n, "nombre");
            for (const pugi::xml_node a : n.children("argumento")) {
                ArgumentoProcedimiento arg;
                arg.nombre = requerido(a, "nombre");
                // The type is lower-cased and defaults to varchar. Only char, varchar, entero and
                // fecha are accepted.
                arg.tipo = atributo(a, "tipo").trimmed().toLower();
                if (arg.tipo.isEmpty())
                    arg.tipo = QStringLiteral("varchar");
                if (!QStringList{"char", "varchar", "entero", "fecha"}.contains(arg.tipo))
                    falla(QStringLiteral("tipo de argumento desconocido \"%1\".").arg(arg.tipo));
                // tamano is optional and stays 0 when absent. When given, it must be 1 to 8000.
                if (a.attribute("tamano"))
                    arg.tamano = entero(a, "tamano", 1, 8000);
                arg.parametro = entero(a, "parametro", 1, 3);
                if (!p.parametro(arg.parametro))
                    falla(QStringLiteral("el argumento %1 usa el parámetro %2, que no está declarado.")
                              .arg(arg.nombre)
                              .arg(arg.parametro));
                o.argumentos << arg;
            }
        }
        // orden is optional. An empty value means no sort columns were given.
        if (const pugi::xml_node n = raiz.child("tabla")) {
            ++fuentes;
            o.tipo = OrigenDatos::Tipo::Tabla;
            o.tabla = identificador(n, "nombre");
            o.orden = orden(n);
        }
        if (fuentes != 1)
            falla(QStringLiteral("debe declarar una sola fuente de datos: consulta, procedimiento o tabla."));
        return o;
    }

private:
    // Only the file name is kept, used in every failure message.
    QString nombre_;
};

}  // namespace

// Searches linearly and returns the first field with that number, or nullptr when it is not
// declared. The pointer is into parametros, so it is valid only while that vector is unchanged.
const ParametroPlantilla* Plantilla::parametro(int numero) const
{
    for (const ParametroPlantilla& p : parametros)
        if (p.numero == numero)
            return &p;
    return nullptr;
}

// The order of steps matters: parameters are read before datos because the data source checks its
// bindings against them. Each parameter is checked against those already read, so a number
// declared twice fails.
Plantilla leePlantilla(const QByteArray& xml, const QString& nombre)
{
    const Lector lector(nombre);
    pugi::xml_document doc;
    // On a parse failure, offset is the position in the buffer where the error was found.
    const pugi::xml_parse_result r = doc.load_buffer(xml.constData(), size_t(xml.size()));
    if (!r)
        lector.falla(QStringLiteral("%1 (posición %2).").arg(QString::fromUtf8(r.description())).arg(r.offset));
    // The document must have a top-level element named reporte; any other root fails.
    const pugi::xml_node raiz = doc.child("reporte");
    if (!raiz)
        lector.falla(QStringLiteral("el elemento raíz debe ser <reporte>."));

    Plantilla p;
    p.archivo = nombre;
    p.titulo = lector.requerido(raiz, "titulo");
    // Only the text of the first subtitulo counts. A missing one gives an empty subtitle.
    p.subtitulo = QString::fromUtf8(raiz.child_value("subtitulo")).trimmed();
    lector.pagina(raiz, p);
    for (const pugi::xml_node n : raiz.children("parametro")) {
        const ParametroPlantilla par = lector.parametro(n);
        if (p.parametro(par.numero))
            lector.falla(QStringLiteral("el parámetro %1 está declarado dos veces.").arg(par.numero));
        p.parametros << par;
    }
    p.datos = lector.datos(raiz, p);
    // Columns keep their document order, and at least one is required.
    for (const pugi::xml_node n : raiz.children("columna"))
        p.columnas << lector.columna(n);
    if (p.columnas.isEmpty())
        lector.falla(QStringLiteral("no declara ninguna columna."));
    // Only the first grupo is read. Its campo is required, while encabezado and pie may be empty
    // and are not trimmed.
    if (const pugi::xml_node g = raiz.child("grupo")) {
        p.hayGrupo = true;
        p.grupo.campo = lector.requerido(g, "campo");
        p.grupo.encabezado = Lector::atributo(g, "encabezado");
        p.grupo.pie = Lector::atributo(g, "pie");
    }
    // The total line is empty when the element or its texto attribute is missing.
    if (const pugi::xml_node t = raiz.child("total"))
        p.total = Lector::atributo(t, "texto");
    return p;
}

// Only the file name, without its folder, goes into messages. A file that cannot be opened throws
// ErrorArchivo; a file with bad content fails with ErrorFormato through leePlantilla.
Plantilla cargaPlantilla(const QString& ruta)
{
    const QString nombre = QFileInfo(ruta).fileName();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(ErrorArchivo,
                    QStringLiteral("No se encontró o no se puede leer el archivo del reporte %1.").arg(nombre));
    return leePlantilla(archivo.readAll(), nombre);
}

}  // namespace reportes
