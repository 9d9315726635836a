# cmake -DMAPA=map -DRAIZ=folder -P RevisaCapas.cmake
# Fails, naming each offence, when a file includes a header (#include "...")
# of a layer its own layer may not use, or a header of a Qt module its layer
# does not link (#include <QtWidgets/QWidget>, <QtWidgets>). The map (written
# by cmake/Capas.cmake) lists each layer's files, relative to RAIZ, the layers
# it may include, the Qt modules it links, and every Qt module there is.
cmake_minimum_required(VERSION 3.25)
include(${MAPA})

set(faltas "")
foreach(capa IN LISTS CAPAS)
  foreach(archivo IN LISTS ARCHIVOS_${capa})
    set(CAPA_DE_${archivo} ${capa})
  endforeach()
endforeach()
foreach(capa IN LISTS CAPAS)
  foreach(archivo IN LISTS ARCHIVOS_${capa})
    file(STRINGS ${RAIZ}/${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(linea IN LISTS lineas)
      if(linea MATCHES "^[^\"<]*\"([^\"]*)\"")
        set(incluido "${CMAKE_MATCH_1}")
        set(suya "${CAPA_DE_${incluido}}")
        # A header no layer holds (generated, or from outside) is not the check's.
        if(NOT suya STREQUAL "" AND NOT suya IN_LIST ALCANCE_${capa})
          list(APPEND faltas "${archivo} (${capa}) includes ${incluido} (${suya})")
        endif()
      elseif(linea MATCHES "^[^<]*<(([^>/]*)[^>]*)>")
        # <QtGlobal> is a header of Qt's core, not a module: only a module's folder counts.
        set(incluido "${CMAKE_MATCH_1}")
        set(modulo "${CMAKE_MATCH_2}")
        if(modulo IN_LIST MODULOS_QT AND NOT modulo IN_LIST QT_${capa})
          list(APPEND faltas "${archivo} (${capa}) includes <${incluido}> (${modulo}, which it does not link)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Includes of a layer, or of a Qt module, that the including file's layer may not use:\n"
                      "  ${texto}\n"
                      "The layers, which ones each may use and what each links are declared in CMakeLists.txt.")
endif()
