#!/usr/bin/env python3
"""Writes the follow-up letter templates and the secretary's listing (.dotx) into resources/.

Each template is a word-processing template whose legacy text form fields
carry the names the program fills. The output is byte-for-byte reproducible:
run it again after changing a letter and commit the templates with it.

    python3 tools/plantillas/genera_plantillas.py [carpeta-de-salida]
"""
import os
import re
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TIPO_PLANTILLA = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"
MOMENTO = (2026, 1, 1, 0, 0, 0)
VACIO = "\u2002" * 5          # how an empty text field shows
CAMPO = re.compile(r"\{(\w+)\}")
MARGEN = 1418                 # left and right, in twips


class Escritor:
    """Body XML for one template: paragraphs, tables and form fields."""

    def __init__(self, horizontal=False):
        self.partes = []
        self.marcador = 0
        self.horizontal = horizontal

    @staticmethod
    def formato(banderas, sin_ortografia=False):
        # Child order as the schema requires: b, noProof, sz.
        f = ""
        if "b" in banderas:
            f += "<w:b/>"
        if sin_ortografia:
            f += "<w:noProof/>"
        if "h" in banderas:
            f += '<w:sz w:val="28"/>'
        elif "s" in banderas:
            f += '<w:sz w:val="18"/>'
        elif "m" in banderas:
            f += '<w:sz w:val="20"/>'
        return f

    def corrida(self, texto, banderas):
        rpr = self.formato(banderas)
        rpr = f"<w:rPr>{rpr}</w:rPr>" if rpr else ""
        espacio = ' xml:space="preserve"' if texto != texto.strip(" ") else ""
        return f"<w:r>{rpr}<w:t{espacio}>{escape(texto)}</w:t></w:r>"

    def campo(self, nombre, banderas):
        self.marcador += 1
        rpr = self.formato(banderas)
        simple = f"<w:rPr>{rpr}</w:rPr>" if rpr else ""
        return (
            f'<w:bookmarkStart w:id="{self.marcador}" w:name="{nombre}"/>'
            f'<w:r>{simple}<w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="{nombre}"/>'
            f'<w:enabled/><w:calcOnExit w:val="0"/><w:textInput/></w:ffData></w:fldChar></w:r>'
            f'<w:r>{simple}<w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r>'
            f'<w:r>{simple}<w:fldChar w:fldCharType="separate"/></w:r>'
            f"<w:r><w:rPr>{self.formato(banderas, True)}</w:rPr><w:t>{VACIO}</w:t></w:r>"
            f'<w:r>{simple}<w:fldChar w:fldCharType="end"/></w:r>'
            f'<w:bookmarkEnd w:id="{self.marcador}"/>'
        )

    def contenido(self, texto, banderas):
        xml = ""
        posicion = 0
        for m in CAMPO.finditer(texto):
            if m.start() > posicion:
                xml += self.corrida(texto[posicion:m.start()], banderas)
            xml += self.campo(m.group(1), banderas)
            posicion = m.end()
        if posicion < len(texto):
            xml += self.corrida(texto[posicion:], banderas)
        return xml

    def parrafo_xml(self, texto, banderas=""):
        alineacion = {"c": "center", "r": "right", "j": "both"}
        ppr = ""
        for letra, valor in alineacion.items():
            if letra in banderas:
                ppr += f'<w:jc w:val="{valor}"/>'
        if "t" in banderas and "m" in banderas:   # tight and single-spaced: the compact sheet
            ppr = '<w:spacing w:after="0" w:line="240" w:lineRule="auto"/>' + ppr
        elif "t" in banderas:   # tight: inside tables and address blocks
            ppr = '<w:spacing w:after="0"/>' + ppr
        if "n" in banderas:   # numbered: 1, 2, 3... down the paragraphs that share the list
            ppr = '<w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr>' + ppr
        if "k" in banderas:   # kept on the page of the paragraph that follows
            ppr = "<w:keepNext/>" + ppr
        ppr = f"<w:pPr>{ppr}</w:pPr>" if ppr else ""
        return f"<w:p>{ppr}{self.contenido(texto, banderas)}</w:p>"

    def parrafo(self, texto="", banderas=""):
        self.partes.append(self.parrafo_xml(texto, banderas))

    def renglones(self, cuantos):
        """Lines to write on by hand: a tab whose leader of underscores runs to
        the right margin, so that the line is as wide as the text and never
        wraps, whatever the font."""
        ancho = (15840 if self.horizontal else 12240) - 2 * MARGEN
        return [
            f'<w:p><w:pPr><w:tabs><w:tab w:val="right" w:leader="underscore" w:pos="{ancho}"/></w:tabs>'
            f'<w:spacing w:before="120" w:after="{240 if n + 1 == cuantos else 0}"/></w:pPr><w:r><w:tab/></w:r></w:p>'
            for n in range(cuantos)
        ]

    def bloque(self, parrafos):
        """Paragraphs that stay on one page: the one cell of a borderless row
        that cannot split, as wide as the text. A paragraph follows, since a
        document cannot end in a table: hidden, and exactly no line high, so
        that it never takes a line of its own. A line of auto spacing, even in
        1 point, does: a letter that fills its page with the row would get a
        blank last page."""
        ancho = (15840 if self.horizontal else 12240) - 2 * MARGEN
        self.partes.append(
            f'<w:tbl><w:tblPr><w:tblW w:w="{ancho}" w:type="dxa"/><w:tblLayout w:type="fixed"/>'
            '<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="0" w:type="dxa"/>'
            '<w:bottom w:w="0" w:type="dxa"/><w:right w:w="0" w:type="dxa"/></w:tblCellMar>'
            f'</w:tblPr><w:tblGrid><w:gridCol w:w="{ancho}"/></w:tblGrid>'
            f'<w:tr><w:trPr><w:cantSplit/></w:trPr><w:tc><w:tcPr><w:tcW w:w="{ancho}" w:type="dxa"/></w:tcPr>'
            f'{"".join(parrafos)}</w:tc></w:tr></w:tbl>'
            '<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="0" w:lineRule="exact"/>'
            '<w:rPr><w:vanish/><w:sz w:val="2"/></w:rPr></w:pPr></w:p>'
        )

    def tabla(self, filas):
        """Rows of (label, value); a row with a value of None is a section heading."""
        borde = '<w:{0} w:val="single" w:sz="4" w:space="0" w:color="808080"/>'
        bordes = "".join(borde.format(l) for l in ("top", "left", "bottom", "right", "insideH", "insideV"))
        xml = (
            f'<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>{bordes}</w:tblBorders>'
            f'<w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid><w:gridCol w:w="2700"/>'
            f'<w:gridCol w:w="6600"/></w:tblGrid>'
        )
        for etiqueta, valor in filas:
            if valor is None:
                xml += (
                    '<w:tr><w:tc><w:tcPr><w:tcW w:w="9300" w:type="dxa"/><w:gridSpan w:val="2"/>'
                    '<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/></w:tcPr>'
                    f"{self.parrafo_xml(etiqueta, 'bct')}</w:tc></w:tr>"
                )
            else:
                xml += (
                    f'<w:tr><w:tc><w:tcPr><w:tcW w:w="2700" w:type="dxa"/></w:tcPr>'
                    f"{self.parrafo_xml(etiqueta, 'bt')}</w:tc>"
                    f'<w:tc><w:tcPr><w:tcW w:w="6600" w:type="dxa"/></w:tcPr>'
                    f"{self.parrafo_xml(valor, 'jt')}</w:tc></w:tr>"
                )
        self.partes.append(xml + "</w:tbl>")

    def tabla_en_pares(self, filas, anchos=(1800, 2850, 1800, 2850)):
        """A compact sheet in 10 pt: rows of (heading,), (label, value) across the
        width, or (label, value, label, value) side by side. No row splits
        across pages, and the last one stays with the paragraph after the table."""
        borde = '<w:{0} w:val="single" w:sz="4" w:space="0" w:color="808080"/>'
        bordes = "".join(borde.format(l) for l in ("top", "left", "bottom", "right", "insideH", "insideV"))
        rejilla = "".join(f'<w:gridCol w:w="{a}"/>' for a in anchos)
        xml = (
            f'<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>{bordes}</w:tblBorders>'
            f'<w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid>{rejilla}</w:tblGrid>'
        )

        def celda(texto, banderas, ancho, columnas=1, fondo=False):
            props = f'<w:tcW w:w="{ancho}" w:type="dxa"/>'
            if columnas > 1:
                props += f'<w:gridSpan w:val="{columnas}"/>'
            if fondo:
                props += '<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/>'
            return f"<w:tc><w:tcPr>{props}</w:tcPr>{self.parrafo_xml(texto, banderas)}</w:tc>"

        for n, fila in enumerate(filas):
            k = "k" if n == len(filas) - 1 else ""
            xml += '<w:tr><w:trPr><w:cantSplit/></w:trPr>'
            if len(fila) == 1:
                xml += celda(fila[0], "bctm" + k, sum(anchos), 4, True)
            elif len(fila) == 2:
                xml += celda(fila[0], "btm" + k, anchos[0])
                xml += celda(fila[1], "jtm" + k, sum(anchos[1:]), 3)
            else:
                for i, texto in enumerate(fila):
                    xml += celda(texto, ("btm" if i % 2 == 0 else "tm") + k, anchos[i])
            xml += "</w:tr>"
        self.partes.append(xml + "</w:tbl>")

    def tabla_de_columnas(self, titulos, anchos, filas):
        """A header row of titles, then one row per list of cell texts (a cell may hold several lines;
        None is the row's number, counted by the document)."""
        borde = '<w:{0} w:val="single" w:sz="4" w:space="0" w:color="808080"/>'
        bordes = "".join(borde.format(l) for l in ("top", "left", "bottom", "right", "insideH", "insideV"))
        rejilla = "".join(f'<w:gridCol w:w="{a}"/>' for a in anchos)
        xml = (
            f'<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>{bordes}</w:tblBorders>'
            f'<w:tblLayout w:type="fixed"/></w:tblPr><w:tblGrid>{rejilla}</w:tblGrid>'
            '<w:tr><w:trPr><w:tblHeader/></w:trPr>'
        )
        for titulo, ancho in zip(titulos, anchos):
            xml += (
                f'<w:tc><w:tcPr><w:tcW w:w="{ancho}" w:type="dxa"/>'
                '<w:shd w:val="clear" w:color="auto" w:fill="D9D9D9"/></w:tcPr>'
                f"{self.parrafo_xml(titulo, 'bcst')}</w:tc>"
            )
        xml += "</w:tr>"
        for fila in filas:
            xml += '<w:tr><w:trPr><w:cantSplit/></w:trPr>'
            for celda, ancho in zip(fila, anchos):
                if celda is None:
                    parrafos = self.parrafo_xml("", "cstn")
                else:
                    lineas = celda if isinstance(celda, list) else [celda]
                    parrafos = "".join(self.parrafo_xml(l, "st") for l in lineas)
                xml += f'<w:tc><w:tcPr><w:tcW w:w="{ancho}" w:type="dxa"/></w:tcPr>{parrafos}</w:tc>'
            xml += "</w:tr>"
        self.partes.append(xml + "</w:tbl>")

    def documento(self):
        if self.horizontal:
            hoja = '<w:pgSz w:w="15840" w:h="12240" w:orient="landscape"/>'
        else:
            hoja = '<w:pgSz w:w="12240" w:h="15840"/>'
        seccion = (
            f'<w:sectPr>{hoja}'
            f'<w:pgMar w:top="851" w:right="{MARGEN}" w:bottom="851" w:left="{MARGEN}" w:header="709" '
            'w:footer="709" w:gutter="0"/></w:sectPr>'
        )
        return (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{"".join(self.partes)}{seccion}</w:body></w:document>'
        )


def membrete(e):
    e.parrafo("GOBIERNO DEL ESTADO", "cbt")
    e.parrafo("SECRETARÍA PARTICULAR", "cbt")
    e.parrafo("Control de Gestión y Seguimiento de Asuntos", "cs")


def despedida(e, texto, nombre, cargo="Secretario Particular", copias=()):
    """The farewell, the signature and the copy lines, in a row that cannot
    split: a long letter takes them whole to its next page, with the
    paragraph before them (marked "k" by the letter), and never leaves a lone
    copy line on a page of its own. Word processors honour a row that cannot
    split where they give up a long chain of paragraphs kept together."""
    parrafos = [
        e.parrafo_xml(texto, "j"),
        e.parrafo_xml("", "t"),
        e.parrafo_xml("A T E N T A M E N T E", "cb"),
        e.parrafo_xml("", "t"),
        e.parrafo_xml("", "t"),
        e.parrafo_xml(nombre, "cbt" if cargo else "cb"),
    ]
    if cargo:
        parrafos.append(e.parrafo_xml(cargo, "c"))
    if copias:
        parrafos.append(e.parrafo_xml("", "t"))
        parrafos += [e.parrafo_xml(copia, "st") for copia in copias]
    e.bloque(parrafos)


RESUMEN_CORTO = "{Text16}{Text17}{Text18}{Text19}{Text20}{Text21}{Text22}{Text23}{Text24}{Text25}{Text26}"
RESUMEN_LARGO = "{Text10}{Text21}{Text22}{Text23}{Text24}{Text25}{Text26}{Text27}{Text28}{Text29}{Text30}"


def encabezado_de_oficio(e, asunto):
    membrete(e)
    e.parrafo()
    e.parrafo("Oficio No. SP/{Text1}", "rbt")
    e.parrafo(asunto, "rt")
    e.parrafo("{Text2} de {Text3} de {Text4}.", "r")
    e.parrafo()
    e.parrafo("C. {Text5}", "bt")
    e.parrafo("{Text6}", "bt")
    e.parrafo("{Text7}", "bt")
    e.parrafo("P r e s e n t e.", "b")
    e.parrafo()


def cierre_de_turno(e):
    e.parrafo(
        "Mucho agradeceré que se brinde la atención que corresponda conforme a sus atribuciones y que se "
        "informe a esta Secretaría Particular de la respuesta que se otorgue, a fin de mantener actualizado "
        "el seguimiento del asunto.",
        "jk",
    )
    despedida(e, "Sin otro particular, le envío un cordial saludo.", "{Texto29}",
              copias=("c.c.p. C. {Texto28}.- Para su superior conocimiento.", "c.c.p. Archivo."))


def oficio_de_turno():
    e = Escritor()
    encabezado_de_oficio(e, "Asunto: Se turna documento para su atención.")
    e.parrafo(
        "Por este medio me permito turnar a usted, para su atención con carácter {Text27}, {Text8} {Text9} "
        "{Text10} por {Text11} C. {Text12}, {Text13} de {Text14},{Text15}cuyo asunto es el siguiente: "
        "“" + RESUMEN_CORTO + "”.",
        "j",
    )
    cierre_de_turno(e)
    return e


def oficio_de_turno_con_instruccion():
    e = Escritor()
    encabezado_de_oficio(e, "Asunto: Se turna documento con instrucción.")
    e.parrafo(
        "Por este medio me permito turnar a usted, {Text36} con carácter {Text27}, {Text8} {Text9} "
        "{Text10} por {Text11} C. {Text12}, {Text14}, {Text15}cuyo asunto es el siguiente: "
        "“" + RESUMEN_CORTO + "”.",
        "j",
    )
    cierre_de_turno(e)
    return e


def acuse_de_recibo():
    e = Escritor()
    membrete(e)
    e.parrafo()
    e.parrafo("Oficio No. SP/{Text1}", "rbt")
    e.parrafo("Asunto: Acuse de recibo.", "rt")
    e.parrafo("{Text2} de {Text3} de {Text4}.", "r")
    e.parrafo()
    e.parrafo("C. {Text5}", "bt")
    e.parrafo("{Text28}", "bt")
    e.parrafo("{Text29}", "bt")
    e.parrafo("P r e s e n t e.", "b")
    e.parrafo()
    # "cuyo asunto" agrees with any document type, "oficio" or "carta".
    e.parrafo(
        "Por instrucciones superiores, acuso recibo de su {Text9} {Text10} en esta Secretaría Particular el "
        "{Text11}, cuyo asunto es el siguiente: “" + RESUMEN_CORTO + "”.",
        "j",
    )
    e.parrafo(
        "Le informo que su asunto fue turnado para su atención al C. {Text12}, {Text13}, {Text14}, ante quien "
        "podrá dar seguimiento a su petición:",
        "jk",
    )
    datos_de_la_oficina(e, "{Text15}", "{Text27}")
    despedida(e, "Sin otro particular, reciba un cordial saludo.", "{Text31}",
              copias=("c.c.p. C. {Text30}.- Para su superior conocimiento.", "c.c.p. Archivo."))
    return e


def datos_de_la_oficina(e, domicilio, telefono):
    """Where the official is found, each on a line of its own: a value the
    catalog lacks leaves an empty line, not a broken sentence."""
    e.parrafo("Domicilio: " + domicilio, "tk")
    e.parrafo("Teléfono(s): " + telefono, "k")


def asuntos_del_secretario():
    e = Escritor()
    membrete(e)
    e.parrafo()
    e.parrafo("ASUNTOS PARA ACUERDO DEL C. SECRETARIO", "cbh")
    e.parrafo()
    e.tabla([
        ("Folio:", "{Text1}"),
        ("Referencia:", "{Text2}"),
        ("Instrucción:", "{TextInd}"),
        ("Suscriptor:", "{Text11}"),
        ("Cargo:", "{Text12}"),
        ("Dependencia:", "{Text13}"),
        ("Interesado:", "{Text16}"),
        ("Asunto:", RESUMEN_LARGO),
    ])
    e.parrafo()
    # The agreement and its lines on one page: a long summary takes them whole to the next.
    e.bloque([e.parrafo_xml("Acuerdo del C. Secretario:", "b")] + e.renglones(4) +
             [e.parrafo_xml("Observaciones:", "b")] + e.renglones(2))
    return e


def hoja_de_acuerdo():
    # One page with a summary and an indication of ordinary length: short data
    # in pairs, the sheet in 10 pt, the signature kept with the last row.
    e = Escritor()
    membrete(e)
    e.parrafo("HOJA DE ACUERDO", "cbh")
    e.tabla_en_pares([
        ("Datos del documento",),
        ("Folio:", "{Text1}", "Referencia:", "{Text2}"),
        ("Emisión:", "{Text3}", "Recepción:", "{Text4}"),
        ("Envío a la QEM:", "{Text5}", "Documento:", "{Text8}"),
        ("Categoría:", "{Text6}", "Tipo de asunto:", "{Text7}"),
        ("Origen:", "{Text9}"),
        ("Suscriptor",),
        ("Nombre:", "{Text11}"),
        ("Cargo:", "{Text12}", "Dependencia:", "{Text13}"),
        ("Municipio:", "{Text14}", "Localidad:", "{Text15}"),
        ("Interesado",),
        ("Nombre:", "{Text16}"),
        ("Municipio:", "{Text17}", "Localidad:", "{Text18}"),
        ("Asunto",),
        ("Resumen:", RESUMEN_LARGO),
        ("Turno",),
        ("Se turnó a:", "{Text31}"),
        ("Cargo:", "{Text32}", "Dependencia:", "{Text33}"),
        ("Prioridad:", "{Text34}", "Instrucción:", "{Text35}"),
        ("Turnado el:", "{Text36}"),
        ("Indicación:", "{Text37}{Text38}"),
    ])
    e.parrafo("", "k")
    e.parrafo("Vo. Bo.", "cbk")
    e.parrafo("", "k")
    e.parrafo("", "k")
    e.parrafo("_" * 40, "ctk")
    e.parrafo("Secretario Particular", "c")
    return e


def carta_al_interesado():
    # The places stand on lines of their own: the capture leaves them empty
    # outside the home state.
    e = Escritor()
    membrete(e)
    e.parrafo()
    e.parrafo("Oficio No. SP/{Text1}", "rbt")
    e.parrafo("Referencia: {Text2}", "rt")
    e.parrafo("Interesado: {Text16}", "rt")
    e.parrafo("Localidad: {Text18}", "rt")
    e.parrafo("Municipio: {Text17}", "rt")
    e.parrafo("Asunto: Se informa el turno de su petición.", "r")
    e.parrafo()
    e.parrafo("C. {Text11}", "bt")
    e.parrafo("{Text12}", "bt")
    e.parrafo("{Text13}", "bt")
    e.parrafo("{Text15}", "bt")
    e.parrafo("{Text14}", "bt")
    e.parrafo("P r e s e n t e.", "b")
    e.parrafo()
    e.parrafo(
        "En atención a su escrito, mediante el cual plantea lo siguiente: “" + RESUMEN_LARGO + "”, me permito "
        "comunicarle que el asunto fue turnado para su atención al C. {Text31}, {Text32}, {Text33}, ante quien "
        "podrá dar seguimiento a su petición:",
        "j",
    )
    datos_de_la_oficina(e, "{TxtDomicilio}", "{TxtTel}")
    despedida(e, "Sin otro particular, reciba un cordial saludo.", "Secretaría Particular", "")
    return e


def listado_del_secretario():
    # One group of fields, the first: the program repeats its row for each
    # listed matter, numbering the fields, and the document numbers the rows.
    e = Escritor(horizontal=True)
    membrete(e)
    e.parrafo()
    e.parrafo("ASUNTOS DEL C. SECRETARIO", "cbh")
    e.parrafo("{PtDia} de {PtMes} de {PtAnio}", "r")
    e.tabla_de_columnas(
        ["No.", "Folio", "Fecha del documento", "Documento", "Remitente y cargo", "Asunto"],
        [700, 1700, 1300, 1300, 2900, 5100],
        [[None, "{PtFolio1}", "{PtFechaE1}", "{PtTipoDocto1}", ["{PtRemite1}", "{PtCargo1}"],
          "".join(f"{{Ptasunto{letra}1}}" for letra in "abcdef")]],
    )
    return e


PLANTILLAS = {
    "PlantillaAcuerdo2SPOK": ("Asuntos del C. Secretario", asuntos_del_secretario),
    "PlantillaOficio01": ("Turno con carácter del asunto", oficio_de_turno),
    "PlantillaOficio01V02": ("Turno con instrucción y carácter del asunto", oficio_de_turno_con_instruccion),
    "PlantillaAcuseRecibo": ("Acuse de recibo al suscriptor", acuse_de_recibo),
    "PlantillaAcuerdo2": ("Hoja de acuerdo", hoja_de_acuerdo),
    "PlantillaInteresadoSuscriptor": ("Aviso de turno al interesado", carta_al_interesado),
    "PtSecretario": ("Asuntos del C. Secretario, listado", listado_del_secretario),
}


def numeracion():
    # The one list the templates number: 1, 2, 3... in the table's 9 points, nothing after the number.
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:numbering xmlns:w="{W}"><w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="singleLevel"/>'
        '<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:suff w:val="nothing"/>'
        '<w:lvlText w:val="%1"/><w:lvlJc w:val="left"/><w:pPr><w:ind w:left="0" w:firstLine="0"/></w:pPr>'
        '<w:rPr><w:sz w:val="18"/></w:rPr></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>'
    )


def tipos_de_contenido():
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        f'<Override PartName="/word/document.xml" ContentType="{TIPO_PLANTILLA}"/>'
        '<Override PartName="/word/styles.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
        '<Override PartName="/word/numbering.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>'
        '<Override PartName="/word/settings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>'
        '<Override PartName="/docProps/core.xml" '
        'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
        '<Override PartName="/docProps/app.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>'
        "</Types>"
    )


def relaciones_del_paquete():
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'officeDocument" Target="word/document.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/'
        'core-properties" Target="docProps/core.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'extended-properties" Target="docProps/app.xml"/>'
        "</Relationships>"
    )


def relaciones_del_documento():
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'styles" Target="styles.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'settings" Target="settings.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'numbering" Target="numbering.xml"/>'
        "</Relationships>"
    )


def estilos():
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:styles xmlns:w="{W}">'
        '<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" '
        'w:cs="Arial"/><w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="es-MX" w:eastAsia="es-MX" '
        'w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="120" '
        'w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>'
        '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/>'
        "</w:style>"
        '<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">'
        '<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/></w:style>'
        '<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>'
        '<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="40" w:type="dxa"/>'
        '<w:left w:w="108" w:type="dxa"/><w:bottom w:w="40" w:type="dxa"/><w:right w:w="108" w:type="dxa"/>'
        "</w:tblCellMar></w:tblPr></w:style>"
        "</w:styles>"
    )


def ajustes():
    return (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        f'<w:settings xmlns:w="{W}"><w:defaultTabStop w:val="708"/><w:hyphenationZone w:val="425"/>'
        '<w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:compatSetting '
        'w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>'
        "</w:settings>"
    )


def propiedades(titulo):
    nucleo = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        f"<dc:title>{escape(titulo)}</dc:title><dc:creator>Tramiq</dc:creator><dc:language>es-MX</dc:language>"
        '<dcterms:created xsi:type="dcterms:W3CDTF">2026-01-01T00:00:00Z</dcterms:created>'
        "</cp:coreProperties>"
    )
    aplicacion = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
        "<Application>Tramiq</Application></Properties>"
    )
    return nucleo, aplicacion


def escribe(ruta, titulo, escritor):
    nucleo, aplicacion = propiedades(titulo)
    partes = [
        ("[Content_Types].xml", tipos_de_contenido()),
        ("_rels/.rels", relaciones_del_paquete()),
        ("word/document.xml", escritor.documento()),
        ("word/_rels/document.xml.rels", relaciones_del_documento()),
        ("word/styles.xml", estilos()),
        ("word/settings.xml", ajustes()),
        ("word/numbering.xml", numeracion()),
        ("docProps/core.xml", nucleo),
        ("docProps/app.xml", aplicacion),
    ]
    with zipfile.ZipFile(ruta, "w") as z:
        for nombre, texto in partes:
            info = zipfile.ZipInfo(nombre, MOMENTO)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, texto.encode("utf-8"))


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    salida = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, "resources")
    os.makedirs(salida, exist_ok=True)
    for base, (titulo, hace) in PLANTILLAS.items():
        escribe(os.path.join(salida, base + ".dotx"), titulo, hace())


if __name__ == "__main__":
    main()
