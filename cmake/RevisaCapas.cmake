# cmake -DMAPA=map -DRAIZ=folder -P RevisaCapas.cmake
# Fails, naming each offence, when a file includes a header of ours of a layer
# its own layer may not use, or a header of a Qt module its layer does not
# link. The map (written by cmake/Capas.cmake) lists each layer's files,
# relative to RAIZ, the layers it may include, the Qt modules it links, and
# every Qt module there is.
#
# Within one layer, its folders (a file's own, or the one the map names for it
# as CARPETA_DE_<file>) may include one another one way only: two that
# include each other are refused, with one include each way, since what both
# need belongs in a layer below them.
#
# An include is found as the compiler finds it: "..." first in the including
# file's folder, then (as <...>) under RAIZ, whatever the path it takes to get
# there ("../../server/Esquema.h", "platform/db/../../controls/Folio.h"). One
# that names no file of ours is Qt's when any folder of its path is a Qt
# module's (<QtWidgets/QWidget>, <QtWidgets>, <qt6/QtWidgets/QWidget>).
cmake_minimum_required(VERSION 3.25)
include(${MAPA})

function(carpeta_de archivo salida)
  if(DEFINED CARPETA_DE_${archivo})
    set(${salida} ${CARPETA_DE_${archivo}} PARENT_SCOPE)
  else()
    cmake_path(GET archivo PARENT_PATH carpeta)
    set(${salida} ${carpeta} PARENT_SCOPE)
  endif()
endfunction()

set(faltas "")
set(pasos "")
foreach(capa IN LISTS CAPAS)
  foreach(archivo IN LISTS ARCHIVOS_${capa})
    set(CAPA_DE_${archivo} ${capa})
  endforeach()
endforeach()
foreach(capa IN LISTS CAPAS)
  foreach(archivo IN LISTS ARCHIVOS_${capa})
    cmake_path(GET archivo PARENT_PATH carpeta)
    file(STRINGS ${RAIZ}/${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(linea IN LISTS lineas)
      if(linea MATCHES "^[^\"<]*\"([^\"]*)\"")
        set(escrito "${CMAKE_MATCH_1}")
        set(como "\"${escrito}\"")
        set(donde "${RAIZ}/${carpeta}/${escrito}" "${RAIZ}/${escrito}")
      elseif(linea MATCHES "^[^<]*<([^>]*)>")
        set(escrito "${CMAKE_MATCH_1}")
        set(como "<${escrito}>")
        set(donde "${RAIZ}/${escrito}")
      else()
        continue()
      endif()
      # The file of ours it reaches, relative to RAIZ.
      set(incluido "")
      foreach(ruta IN LISTS donde)
        cmake_path(NORMAL_PATH ruta)
        if(EXISTS "${ruta}" AND NOT IS_DIRECTORY "${ruta}")
          cmake_path(RELATIVE_PATH ruta BASE_DIRECTORY ${RAIZ} OUTPUT_VARIABLE incluido)
          break()
        endif()
      endforeach()
      if(NOT incluido STREQUAL "")
        set(suya "${CAPA_DE_${incluido}}")
        if(suya STREQUAL capa)
          carpeta_de(${archivo} de)
          carpeta_de(${incluido} a)
          if(NOT de STREQUAL a AND NOT DEFINED PASO_${de}_${a})
            set(PASO_${de}_${a} "${archivo} includes ${incluido}")
            list(APPEND pasos "${de}>${a}")
          endif()
        endif()
        # A header no layer holds (generated, or from outside) is not the check's.
        if(NOT suya STREQUAL "" AND NOT suya IN_LIST ALCANCE_${capa})
          set(falta "${archivo} (${capa}) includes ${incluido} (${suya})")
          if(NOT escrito STREQUAL incluido)
            string(APPEND falta " as ${como}")
          endif()
          list(APPEND faltas "${falta}")
        endif()
        continue()
      endif()
      # <QtGlobal> is a header of Qt's core, not a module: only a module's folder counts.
      string(REPLACE "/" ";" partes "${escrito}")
      foreach(modulo IN LISTS partes)
        if(modulo IN_LIST MODULOS_QT AND NOT modulo IN_LIST QT_${capa})
          list(APPEND faltas "${archivo} (${capa}) includes ${como} (${modulo}, which it does not link)")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
foreach(paso IN LISTS pasos)
  string(REPLACE ">" ";" extremos "${paso}")
  list(GET extremos 0 de)
  list(GET extremos 1 a)
  if(de STRLESS a AND DEFINED PASO_${a}_${de})
    list(APPEND faltas "${de}/ and ${a}/ include each other: ${PASO_${de}_${a}}, and ${PASO_${a}_${de}}")
  endif()
endforeach()
if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Includes of a layer, or of a Qt module, that the including file's layer may not use, or "
                      "between two folders of a layer both ways:\n"
                      "  ${texto}\n"
                      "The layers, which ones each may use and what each links are declared in CMakeLists.txt; "
                      "what two folders of a layer both need goes in a layer below them.")
endif()
