# Run by cpack on the staged files: the package's changelog is signed by the package's maintainer, who may
# have been named to cpack rather than at configure time.
file(READ "${CPACK_LABWORK_CHANGELOG_SOURCE}" changelog)
set(PROJECT_VERSION "${CPACK_LABWORK_VERSION}")
set(LABWORK_CHANGELOG_SIGNATURE "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
string(CONFIGURE "${changelog}" changelog @ONLY)
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_LABWORK_DOCDIR}")
file(WRITE "${staged}/changelog" "${changelog}")
execute_process(COMMAND gzip -9nf "${staged}/changelog" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not compress ${staged}/changelog")
endif()
