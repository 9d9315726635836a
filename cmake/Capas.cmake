# The program's layers. Each layer is a library of the files it names (paths
# under src/, globs allowed) and uses only the layers it names below it: the
# libraries it links are those layers and the outside libraries it names, so
# a widget header (<QWidget>) in a layer that does not link Qt's widgets does
# not compile.
# Includes are checked on every build by cmake/RevisaCapas.cmake: a file may
# include a header of its own layer or of a layer it uses, directly or through
# another, however the path to it is written, and a header of Qt
# (<QtWidgets/QWidget>, <QtWidgets>, <qt6/QtWidgets/QWidget>) only from a
# module its layer links, directly, through a layer it uses or through another
# module (Qt's widgets bring its drawing and its core). Qt's root folder is on
# every layer's path, so the compiler alone would take that spelling.
#
#   tramiq_capa(NOMBRE STATIC|OBJECT ARCHIVOS globs... [QUITA globs...]
#               [USA capas...] [ENLAZA libraries...])

set(TRAMIQ_CAPAS "")

# The header folders (QtCore, QtWidgets) of the Qt modules among the
# libraries given, with the Qt modules each of them links.
function(tramiq_modulos_qt salida)
  set(pendientes ${ARGN})
  set(vistos "")
  set(modulos "")
  while(pendientes)
    list(POP_FRONT pendientes objetivo)
    if(NOT objetivo MATCHES "^Qt6::" OR objetivo IN_LIST vistos OR NOT TARGET ${objetivo})
      continue()
    endif()
    list(APPEND vistos ${objetivo})
    get_target_property(carpetas ${objetivo} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(carpeta IN LISTS carpetas)
      get_filename_component(nombre ${carpeta} NAME)
      if(nombre MATCHES "^Qt")
        list(APPEND modulos ${nombre})
      endif()
    endforeach()
    get_target_property(enlazadas ${objetivo} INTERFACE_LINK_LIBRARIES)
    if(enlazadas)
      list(APPEND pendientes ${enlazadas})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES modulos)
  set(${salida} ${modulos} PARENT_SCOPE)
endfunction()

function(tramiq_capa nombre tipo)
  cmake_parse_arguments(PARSE_ARGV 2 capa "" "" "ARCHIVOS;QUITA;USA;ENLAZA")
  set(archivos "")
  foreach(patron IN LISTS capa_ARCHIVOS)
    file(GLOB_RECURSE encontrados CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${patron})
    list(APPEND archivos ${encontrados})
  endforeach()
  foreach(patron IN LISTS capa_QUITA)
    file(GLOB_RECURSE quitados RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${patron})
    if(quitados)
      list(REMOVE_ITEM archivos ${quitados})
    endif()
  endforeach()
  list(SORT archivos)
  list(TRANSFORM archivos PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE rutas)
  add_library(${nombre} ${tipo} ${rutas})
  target_include_directories(${nombre} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${nombre} PUBLIC ${capa_USA} ${capa_ENLAZA})
  add_dependencies(${nombre} tramiq_capas)

  # What a layer may include: its own layer and, through each layer it uses,
  # everything that layer may include.
  set(alcance ${nombre})
  foreach(usada IN LISTS capa_USA)
    list(APPEND alcance ${TRAMIQ_ALCANCE_${usada}})
  endforeach()
  list(REMOVE_DUPLICATES alcance)
  set(TRAMIQ_ALCANCE_${nombre} ${alcance} PARENT_SCOPE)
  # The Qt modules whose headers it may include: those it links, and those of the layers it uses.
  tramiq_modulos_qt(qt ${capa_ENLAZA})
  foreach(usada IN LISTS capa_USA)
    list(APPEND qt ${TRAMIQ_QT_${usada}})
  endforeach()
  list(REMOVE_DUPLICATES qt)
  set(TRAMIQ_QT_${nombre} ${qt} PARENT_SCOPE)
  set(TRAMIQ_ARCHIVOS_${nombre} ${archivos} PARENT_SCOPE)
  set(TRAMIQ_CAPAS ${TRAMIQ_CAPAS} ${nombre} PARENT_SCOPE)
endfunction()

# Writes the layers' map for the include check and runs that check before
# anything is compiled (and again whenever a source changes).
function(tramiq_revisa_capas)
  # A file in no layer would not be built at all: say so now.
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  list(FILTER fuentes EXCLUDE REGEX "^app/")
  foreach(capa IN LISTS TRAMIQ_CAPAS)
    list(REMOVE_ITEM fuentes ${TRAMIQ_ARCHIVOS_${capa}})
  endforeach()
  if(fuentes)
    list(JOIN fuentes "\n  " texto)
    message(FATAL_ERROR "Files under src/ that no layer in CMakeLists.txt holds:\n  ${texto}")
  endif()
  set(mapa ${CMAKE_BINARY_DIR}/capas/mapa.cmake)
  # Every Qt module there is: the folders beside QtCore's.
  get_target_property(carpetas Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER carpetas INCLUDE REGEX "/QtCore$")
  get_filename_component(raizQt ${carpetas} DIRECTORY)
  file(GLOB modulosQt LIST_DIRECTORIES true RELATIVE ${raizQt} ${raizQt}/Qt*)
  set(texto "# Written by cmake/Capas.cmake.\nset(CAPAS \"${TRAMIQ_CAPAS}\")\nset(MODULOS_QT \"${modulosQt}\")\n")
  set(todos "")
  foreach(capa IN LISTS TRAMIQ_CAPAS)
    string(APPEND texto "set(ARCHIVOS_${capa} \"${TRAMIQ_ARCHIVOS_${capa}}\")\n")
    string(APPEND texto "set(ALCANCE_${capa} \"${TRAMIQ_ALCANCE_${capa}}\")\n")
    string(APPEND texto "set(QT_${capa} \"${TRAMIQ_QT_${capa}}\")\n")
    list(TRANSFORM TRAMIQ_ARCHIVOS_${capa} PREPEND ${CMAKE_SOURCE_DIR}/src/ OUTPUT_VARIABLE rutas)
    list(APPEND todos ${rutas})
  endforeach()
  file(CONFIGURE OUTPUT ${mapa} CONTENT "${texto}")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/capas/revisadas
    COMMAND ${CMAKE_COMMAND} -DMAPA=${mapa} -DRAIZ=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_SOURCE_DIR}/cmake/RevisaCapas.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/capas/revisadas
    DEPENDS ${todos} ${mapa} ${CMAKE_SOURCE_DIR}/cmake/RevisaCapas.cmake
    COMMENT "Checking that every layer includes only what it may use"
    VERBATIM)
  add_custom_target(tramiq_capas ALL DEPENDS ${CMAKE_BINARY_DIR}/capas/revisadas)
endfunction()
