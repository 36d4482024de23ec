# find_package(Orvdrv) gives the imported target Orvdrv::orvdrv: the shared library with its
# header's folder on the include path.
include("${CMAKE_CURRENT_LIST_DIR}/OrvdrvTargets.cmake")
