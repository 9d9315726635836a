# cmake -DMAPA=map -DRAIZ=folder -P RevisaCapas.cmake
# Fails, naming each offence, when a file includes a header of ours of a layer
# its own layer may not use, or a header of a Qt module its layer does not
# link. The map (written by cmake/Capas.cmake) lists each layer's files,
# relative to RAIZ, the layers it may include, the Qt modules it links, and
# every Qt module there is.
#
# An include is found as the compiler finds it: "..." first in the including
# file's folder, then (as <...>) under RAIZ, whatever the path it takes to get
# there ("../../server/Esquema.h", "platform/db/../../controls/Folio.h"). One
# that names no file of ours is Qt's when any folder of its path is a Qt
# module's (<QtWidgets/QWidget>, <QtWidgets>, <qt6/QtWidgets/QWidget>).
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
if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Includes of a layer, or of a Qt module, that the including file's layer may not use:\n"
                      "  ${texto}\n"
                      "The layers, which ones each may use and what each links are declared in CMakeLists.txt.")
endif()
