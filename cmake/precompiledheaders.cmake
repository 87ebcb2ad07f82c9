# Precompiled headers. Most of our units include a handful of Qt classes and the same standard headers,
# and reading those again is most of what compiling such a unit costs. Each kind of target below reuses
# one header compiled once (REUSE_FROM), by a holder target of its own that links just what the kind
# links: GCC takes a precompiled header only where every macro it was made with is defined alike
# (QT_WIDGETS_LIB, QT_TESTLIB_LIB, ...) and the code generation flags match (it says so with
# -Winvalid-pch, which -Werror makes an error). A target gets the kind whose Qt modules it links at least:
#   gui     - Qt Core and Qt Gui (the bench, the pictures): never a widget header, so the bench still
#             cannot lean on one;
#   widgets - besides, Qt Widgets (our controls, the window, the programs);
#   tests   - besides, Qt Test and GoogleTest (a test program; made in tests/, whose folder Qt Test puts
#             into its macros).
# LABWORK_PCH=OFF builds every unit from its own includes alone: the check that each includes what it uses.
# The browser build goes without: clang's rules for a precompiled header are not GCC's, and are untried here.
option(LABWORK_PCH "Precompile the Qt and standard headers most units include" ${labwork_desktop})

set(labwork_pch_gui_headers
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string> <vector>
    <QByteArray> <QObject> <QPoint> <QRect> <QSize> <QString> <QStringList>
    <QColor> <QImage> <QPainter> <QPainterPath>)
set(labwork_pch_widgets_headers ${labwork_pch_gui_headers}
    <QGuiApplication> <QScreen> <QWindow> <QApplication> <QWidget>)
set(labwork_pch_tests_headers ${labwork_pch_widgets_headers} <gtest/gtest.h> <QTest>)

# The target that makes the precompiled header of a kind: one empty unit, linking what the kind links.
#   labwork_pch_holder(KIND LIBRARIES...)
function(labwork_pch_holder kind)
    if(NOT LABWORK_PCH)
        return()
    endif()
    add_library(labwork_pch_${kind} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiledheaders.cpp)
    target_link_libraries(labwork_pch_${kind} PRIVATE ${ARGN} labwork_options)
    target_precompile_headers(labwork_pch_${kind} PRIVATE ${labwork_pch_${kind}_headers})
endfunction()

#   labwork_precompiled_headers(KIND TARGETS...)
function(labwork_precompiled_headers kind)
    if(NOT LABWORK_PCH)
        return()
    endif()
    foreach(target ${ARGN})
        target_precompile_headers(${target} REUSE_FROM labwork_pch_${kind})
    endforeach()
endfunction()
