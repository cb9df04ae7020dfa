# The OSM library (libosmium, header-only) for the importer's XML and PBF: PBF needs zlib and
# protozero's headers, XML needs expat. What is found is said, and the formats read follow it.
# zlib and expat are linked statically where their archives are there: the program then maps
# no further shared library at start, which a run under a tight address-space limit feels.
# A cross build takes the two header-only libraries from the host's headers folder (see
# CMakeLists.txt) and zlib from the target's own (Debian's libz-mingw-w64-dev); it has no expat.
if(CMAKE_CROSSCOMPILING)
  if(EXISTS ${CMAKE_BINARY_DIR}/host_headers/osmium AND EXISTS ${CMAKE_BINARY_DIR}/host_headers/protozero)
    set(SC_OSMIUM_INCLUDE ${CMAKE_BINARY_DIR}/host_headers)
    set(SC_PROTOZERO_INCLUDE ${CMAKE_BINARY_DIR}/host_headers)
  endif()
else()
  find_path(SC_OSMIUM_INCLUDE osmium/osm.hpp)
  find_path(SC_PROTOZERO_INCLUDE protozero/pbf_reader.hpp)
endif()
find_path(SC_ZLIB_INCLUDE zlib.h)
find_library(SC_ZLIB NAMES libz.a z)
find_path(SC_EXPAT_INCLUDE expat.h)
find_library(SC_EXPAT NAMES libexpat.a expat)
find_package(Threads)
set(SC_OSM_FORMATS "Overpass JSON, GeoJSON")
if(SC_OSMIUM_INCLUDE AND SC_PROTOZERO_INCLUDE AND SC_ZLIB_INCLUDE AND SC_ZLIB)
  target_include_directories(import SYSTEM PRIVATE ${SC_OSMIUM_INCLUDE} ${SC_PROTOZERO_INCLUDE})
  target_compile_definitions(import PRIVATE SC_OSM_PBF)
  target_link_libraries(import PUBLIC ${SC_ZLIB} Threads::Threads)
  set(SC_OSM_FORMATS "${SC_OSM_FORMATS}, PBF")
  if(SC_EXPAT_INCLUDE AND SC_EXPAT)
    target_compile_definitions(import PRIVATE SC_OSM_XML)
    target_link_libraries(import PUBLIC ${SC_EXPAT})
    set(SC_OSM_FORMATS "${SC_OSM_FORMATS}, XML")
  endif()
endif()
message(STATUS "import reads: ${SC_OSM_FORMATS}")
# The importer runs once per import and is not hot: built for size, it leaves the program's
# start, which every command pays, as small as it was.
target_compile_options(import PRIVATE -Os)
