/*
 * Parses the main document XML with pugixml and finds legacy text form fields: a run holding a
 * begin fldChar with ffData, then its separate and end runs among the following siblings, with
 * nested fields counted. The fields are cached in fields_ and firstByName_ while fieldsKnown_
 * stays set, and edits that add or remove field structure call fieldsChanged. Reading, setting and
 * removing a result, removing bookmarks and repeating table rows with renumbered names all start
 * from find. Element names come from Names, built from the prefix the root binds to the
 * WordprocessingML namespace.
 */
#include "platform/docx/WordXml.h"

#include "platform/docx/Error.h"
#include "platform/docx/XmlText.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace docx {

namespace {

const char* const kEspacioW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Only the root's attributes are checked: xmlns gives an empty prefix, xmlns:x gives "x:", and a
// root that binds the namespace to no prefix falls back to "w:".
std::string prefijoW(const pugi::xml_node raiz)
{
    for (const pugi::xml_attribute a : raiz.attributes()) {
        if (std::strcmp(a.value(), kEspacioW) != 0)
            continue;
        const std::string nombre = a.name();
        if (nombre == "xmlns")
            return {};
        if (nombre.rfind("xmlns:", 0) == 0)
            return nombre.substr(6) + ":";
    }
    return "w:";
}

// The whole qualified name must match, and only element nodes qualify.
bool es(const pugi::xml_node nodo, const std::string& nombre)
{
    return nodo.type() == pugi::node_element && nombre == nodo.name();
}

// The digits that end a name ("1" of "PtFolio1"), and what comes before them.
std::pair<std::string, std::string> partesDelNombre(const std::string& nombre)
{
    // "PtFolio12" gives ("PtFolio", "12"), "Total" gives ("Total", "") and "123" gives ("",
    // "123").
    size_t i = nombre.size();
    while (i > 0 && nombre[i - 1] >= '0' && nombre[i - 1] <= '9')
        --i;
    return {nombre.substr(0, i), nombre.substr(i)};
}

struct Escritor : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* datos, size_t tamanio) override
    {
        bytes.append(static_cast<const char*>(datos), qsizetype(tamanio));
    }
};

}  // namespace

// Each member is the qualified name for one element or attribute, e.g. with prefix "w:" the member
// p is "w:p", so lookups need no string building.
WordXml::Names::Names(const std::string& x)
    : p(x + "p"), r(x + "r"), rPr(x + "rPr"), t(x + "t"), tab(x + "tab"), br(x + "br"), cr(x + "cr"),
      fldChar(x + "fldChar"), fldCharType(x + "fldCharType"), ffData(x + "ffData"), name(x + "name"), val(x + "val"),
      instrText(x + "instrText"), textInput(x + "textInput"), proofErr(x + "proofErr"),
      bookmarkStart(x + "bookmarkStart"), bookmarkEnd(x + "bookmarkEnd"), id(x + "id"), tr(x + "tr")
{
}

std::unique_ptr<WordXml> WordXml::parse(const QByteArray& xml)
{
    auto w = std::unique_ptr<WordXml>(new WordXml);
    // Whitespace-only text is content in a document (a field holding one blank).
    const unsigned opciones =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
    if (!w->doc_.load_buffer(xml.constData(), size_t(xml.size()), opciones, pugi::encoding_utf8))
        return nullptr;
    if (!w->doc_.document_element())
        return nullptr;
    // The prefix is known only once the root exists, so Names is rebuilt here instead of in the
    // constructor.
    w->n_ = Names(prefijoW(w->doc_.document_element()));
    return w;
}

QByteArray WordXml::serialize() const
{
    Escritor escritor;
    doc_.save(escritor, "", pugi::format_raw, pugi::encoding_utf8);
    return escritor.bytes;
}

const std::vector<WordXml::Field>& WordXml::fields() const
{
    // try_emplace keeps the earliest index, so for a repeated name find and hasField use the first
    // field in document order.
    if (!fieldsKnown_) {
        fields_.clear();
        firstByName_.clear();
        fieldsUnder(doc_.document_element(), fields_);
        for (size_t i = 0; i < fields_.size(); ++i)
            firstByName_.try_emplace(fields_[i].name, i);
        fieldsKnown_ = true;
    }
    return fields_;
}

void WordXml::fieldsUnder(const pugi::xml_node nodo, std::vector<Field>& encontrados) const
{
    for (const pugi::xml_node hijo : nodo.children()) {
        // Anything that is not a run is searched recursively, so fields inside tables and other
        // containers are found.
        if (!es(hijo, n_.r)) {
            fieldsUnder(hijo, encontrados);
            continue;
        }
        const pugi::xml_node inicio = hijo.child(n_.fldChar.c_str());
        if (!inicio || std::strcmp(inicio.attribute(n_.fldCharType.c_str()).value(), "begin") != 0)
            continue;
        const pugi::xml_node datos = inicio.child(n_.ffData.c_str());
        if (!datos)
            continue;

        // The field's name comes from ffData; separate and end stay null until the scan finds
        // them.
        Field campo{datos.child(n_.name.c_str()).attribute(n_.val.c_str()).value(), hijo, {}, {}};
        QString instruccion;
        // nivel starts at 1 for this field; a nested begin raises it and each end lowers it.
        // Instruction text and a separate count only at level 1, e.g. begin, begin, end, separate,
        // end gives this field the second separate-level marker and the last end.
        int nivel = 1;
        // Only following siblings under the same parent are scanned; with no matching end, end
        // stays null and find later throws DamagedField.
        for (pugi::xml_node s = hijo.next_sibling(); s && !campo.end; s = s.next_sibling()) {
            if (!es(s, n_.r))
                continue;
            for (const pugi::xml_node c : s.children()) {
                if (es(c, n_.instrText) && nivel == 1 && !campo.separate)
                    instruccion += QString::fromUtf8(c.text().get());
                if (!es(c, n_.fldChar))
                    continue;
                const std::string tipo = c.attribute(n_.fldCharType.c_str()).value();
                if (tipo == "begin")
                    ++nivel;
                else if (tipo == "separate" && nivel == 1)
                    campo.separate = s;
                else if (tipo == "end" && --nivel == 0) {
                    campo.end = s;
                    break;
                }
            }
        }
        // A field counts as text input through ffData's textInput or an instruction starting with
        // FORMTEXT; other fields are skipped.
        if (datos.child(n_.textInput.c_str()) || instruccion.trimmed().startsWith(QLatin1String("FORMTEXT")))
            encontrados.push_back(campo);
    }
}

WordXml::Field WordXml::find(const QString& name) const
{
    fields();
    const auto i = firstByName_.find(name.toStdString());
    if (i == firstByName_.end())
        throw Error(Error::Kind::FieldNotFound, name);
    const Field& f = fields_[i->second];
    // A field found with no end is still listed by fieldNames, but every operation through find
    // rejects it.
    if (!f.end)
        throw Error(Error::Kind::DamagedField, name);
    return f;
}

QStringList WordXml::fieldNames() const
{
    QStringList nombres;
    for (const Field& f : fields())
        nombres << QString::fromStdString(f.name);
    return nombres;
}

bool WordXml::hasField(const QString& name) const
{
    fields();
    return firstByName_.count(name.toStdString()) > 0;
}

// Collects text of the siblings from desde up to but not including hasta; a null hasta runs to the
// last sibling. Paragraphs are not entered, so text() can take each paragraph on its own without
// doubling text.
QString WordXml::runsText(const pugi::xml_node desde, const pugi::xml_node hasta) const
{
    QString texto;
    const auto recorre = [&](const auto& self, const pugi::xml_node nodo) -> void {
        if (es(nodo, n_.t))
            texto += QString::fromUtf8(nodo.text().get());
        else if (es(nodo, n_.tab))
            texto += QLatin1Char('\t');
        else if (es(nodo, n_.br) || es(nodo, n_.cr))
            texto += QLatin1Char('\n');
        else if (!es(nodo, n_.p))
            for (const pugi::xml_node c : nodo.children())
                self(self, c);
    };
    for (pugi::xml_node s = desde; s && s != hasta; s = s.next_sibling())
        recorre(recorre, s);
    return texto;
}

QString WordXml::result(const QString& name) const
{
    const Field f = find(name);
    // A field with no separate has no result, so its text is empty.
    if (!f.separate)
        return {};
    return runsText(f.separate.next_sibling(), f.end);
}

// "a\r\nb\tc " becomes t "a", br, t "b", tab, then t "c " marked xml:space preserve; CR LF makes
// one break, a lone CR or LF one each.
void WordXml::appendText(pugi::xml_node run, const QString& text) const
{
    const QString limpio = withoutForbiddenCharacters(text);
    QString tramo;
    const auto vacia = [&] {
        if (tramo.isEmpty())
            return;
        pugi::xml_node t = run.append_child(n_.t.c_str());
        if (tramo.front().isSpace() || tramo.back().isSpace())
            t.append_attribute("xml:space") = "preserve";
        t.text().set(tramo.toUtf8().constData());
        tramo.clear();
    };
    for (qsizetype i = 0; i < limpio.size(); ++i) {
        const QChar c = limpio.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            vacia();
            run.append_child(n_.br.c_str());
            if (c == QLatin1Char('\r') && i + 1 < limpio.size() && limpio.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\t')) {
            vacia();
            run.append_child(n_.tab.c_str());
        } else {
            tramo += c;
        }
    }
    vacia();
}

void WordXml::setResult(const QString& name, const QString& text)
{
    Field f = find(name);
    pugi::xml_node padre = f.begin.parent();

    // The new text keeps the look of the old result, or else of the field.
    pugi::xml_node formato;
    // The first run with its own properties between separate and end supplies the look; failing
    // that, the begin run's properties.
    for (pugi::xml_node s = f.separate ? f.separate.next_sibling() : pugi::xml_node(); s && s != f.end;
         s = s.next_sibling())
        if (es(s, n_.r) && s.child(n_.rPr.c_str())) {
            formato = s.child(n_.rPr.c_str());
            break;
        }
    if (!formato)
        formato = f.begin.child(n_.rPr.c_str());

    // A field without a result gets a separate run just before end, giving the new text a place;
    // the field's parts change, so the cache is dropped.
    if (!f.separate) {
        f.separate = padre.insert_child_before(n_.r.c_str(), f.end);
        f.separate.append_child(n_.fldChar.c_str()).append_attribute(n_.fldCharType.c_str()) = "separate";
        fieldsChanged();
    }
    // Inserted before end, so it follows the old result runs, which the next loop removes.
    pugi::xml_node nuevo = padre.insert_child_before(n_.r.c_str(), f.end);
    if (formato)
        nuevo.append_copy(formato);
    appendText(nuevo, text);

    // Only runs and proofErr markers between separate and the new run are removed; other elements
    // there, such as bookmarks, stay.
    for (pugi::xml_node s = f.separate.next_sibling(); s && s != nuevo;) {
        const pugi::xml_node siguiente = s.next_sibling();
        if (es(s, n_.r) || es(s, n_.proofErr))
            padre.remove_child(s);
        s = siguiente;
    }
    // Empty text leaves a run that is empty or holds only properties, which is removed so separate
    // sits right before end.
    if (!nuevo.first_child() || (nuevo.first_child() == nuevo.last_child() && es(nuevo.first_child(), n_.rPr)))
        padre.remove_child(nuevo);
}

void WordXml::removeBookmark(const std::string& name)
{
    // Only the first bookmarkStart of that name is removed, then the bookmarkEnd sharing its id;
    // no bookmark of that name changes nothing.
    const pugi::xml_node inicio = doc_.find_node([&](const pugi::xml_node n) {
        return es(n, n_.bookmarkStart) && name == n.attribute(n_.name.c_str()).value();
    });
    if (!inicio)
        return;
    const std::string id = inicio.attribute(n_.id.c_str()).value();
    inicio.parent().remove_child(inicio);
    const pugi::xml_node fin = doc_.find_node(
        [&](const pugi::xml_node n) { return es(n, n_.bookmarkEnd) && id == n.attribute(n_.id.c_str()).value(); });
    if (fin)
        fin.parent().remove_child(fin);
}

void WordXml::remove(const QString& name)
{
    const Field f = find(name);
    pugi::xml_node padre = f.begin.parent();
    // Removes every sibling from begin through end inclusive, the old result included.
    for (pugi::xml_node s = f.begin; s;) {
        const pugi::xml_node siguiente = s.next_sibling();
        const bool ultimo = s == f.end;
        padre.remove_child(s);
        if (ultimo)
            break;
        s = siguiente;
    }
    removeBookmark(f.name);
    fieldsChanged();
}

void WordXml::repeatRow(const QString& name, int count)
{
    const Field f = find(name);
    pugi::xml_node fila = f.begin.parent();
    // Climbs ancestors to the nearest table row; a field outside any row throws FieldNotInRow.
    while (fila && !es(fila, n_.tr))
        fila = fila.parent();
    if (!fila)
        throw Error(Error::Kind::FieldNotInRow, name);
    // "PtFolio1" gives "1"; a name without ending digits cannot be renumbered and throws
    // FieldNotInRow.
    const std::string numero = partesDelNombre(f.name).second;
    if (numero.empty())
        throw Error(Error::Kind::FieldNotInRow, name);

    // Bookmark ids must stay unique in the document.
    long long siguienteId = 0;
    // One past the largest id on any bookmark start or end; an id that is not a number reads as 0.
    for (const pugi::xpath_node& x : doc_.select_nodes("//*")) {
        const pugi::xml_node n = x.node();
        if (es(n, n_.bookmarkStart) || es(n, n_.bookmarkEnd))
            siguienteId = std::max(siguienteId, n.attribute(n_.id.c_str()).as_llong() + 1);
    }

    // A count of 1 or less adds no row. Each copy of the original row goes after the previous
    // copy, so rows 2 to count follow it in order.
    pugi::xml_node ultima = fila;
    for (int k = 2; k <= count; ++k) {
        pugi::xml_node copia = fila.parent().insert_copy_after(fila, ultima);
        const std::string nuevo = std::to_string(k);
        // Only names ending in exactly the field's number change: with "1" in the third row,
        // "PtFolio1" and "PtImporte1" become "PtFolio3" and "PtImporte3", while "PtFolio12" stays.
        const auto renombra = [&](pugi::xml_attribute a) {
            const auto [base, cifras] = partesDelNombre(a.value());
            if (cifras == numero)
                a.set_value((base + nuevo).c_str());
        };
        // Per copy, each old id maps to one fresh id, so a bookmark's start and end in the same
        // row keep matching ids.
        std::map<std::string, std::string> ids;
        const auto idNuevo = [&](pugi::xml_attribute a) {
            auto [it, nueva] = ids.try_emplace(a.value(), std::string());
            if (nueva)
                it->second = std::to_string(siguienteId++);
            a.set_value(it->second.c_str());
        };
        const auto recorre = [&](const auto& self, pugi::xml_node nodo) -> void {
            for (pugi::xml_node c : nodo.children()) {
                if (es(c, n_.ffData))
                    renombra(c.child(n_.name.c_str()).attribute(n_.val.c_str()));
                else if (es(c, n_.bookmarkStart)) {
                    renombra(c.attribute(n_.name.c_str()));
                    idNuevo(c.attribute(n_.id.c_str()));
                } else if (es(c, n_.bookmarkEnd))
                    idNuevo(c.attribute(n_.id.c_str()));
                self(self, c);
            }
        };
        recorre(recorre, copia);
        ultima = copia;
    }
    fieldsChanged();
}

QString WordXml::text() const
{
    QStringList lineas;
    const auto recorre = [&](const auto& self, const pugi::xml_node nodo) -> void {
        for (const pugi::xml_node c : nodo.children()) {
            // Every paragraph becomes a line, and the walk goes on into the paragraph, so
            // paragraphs nested inside it become lines of their own.
            if (es(c, n_.p))
                lineas << runsText(c.first_child(), {});
            self(self, c);
        }
    };
    recorre(recorre, doc_.document_element());
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace docx
