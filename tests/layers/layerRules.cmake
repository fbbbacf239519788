# Runs the build's include rule (cmake/checkLayers.cmake) over small trees of
# three libraries, bottom <- middle <- top, where top names only middle, and
# fails unless the rule passes the allowed includes and fails each forbidden
# one. Run with -DCHECK=<checkLayers.cmake> -DWORK=<scratch folder>.

function(expect_rule name included expect_pass)
    set(tree ${WORK}/${name}/source)
    file(REMOVE_RECURSE ${WORK}/${name})
    file(WRITE ${tree}/bottom/b_base.h "#pragma once\n")
    file(WRITE ${tree}/bottom/b_base.cpp "#include \"bottom/b_base.h\"\n")
    file(WRITE ${tree}/middle/m_part.h "#pragma once\n#include \"bottom/b_base.h\"\n")
    file(WRITE ${tree}/middle/m_part.cpp "#include \"middle/m_part.h\"\n")
    file(WRITE ${tree}/top/t_whole.h "#pragma once\n")
    file(WRITE ${tree}/top/t_whole.cpp "#include \"top/t_whole.h\"\n${included}\n")
    set(rules ${WORK}/${name}/layers.cmake)
    file(WRITE ${rules}
        "set(OSTV_SOURCE_DIR \"${tree}\")\n"
        "set(OSTV_LIBRARIES \"bottom;middle;top\")\n"
        "set(OSTV_FILES_bottom \"${tree}/bottom/b_base.cpp;${tree}/bottom/b_base.h\")\n"
        "set(OSTV_REACH_bottom \"bottom\")\n"
        "set(OSTV_FILES_middle \"${tree}/middle/m_part.cpp;${tree}/middle/m_part.h\")\n"
        "set(OSTV_REACH_middle \"middle;bottom\")\n"
        "set(OSTV_FILES_top \"${tree}/top/t_whole.cpp;${tree}/top/t_whole.h\")\n"
        "set(OSTV_REACH_top \"top;middle\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(expect_pass AND NOT result EQUAL 0)
        message(SEND_ERROR "${name}: the rule refused an allowed include:\n${errors}")
    elseif(NOT expect_pass AND result EQUAL 0)
        message(SEND_ERROR "${name}: the rule let a forbidden include through")
    endif()
endfunction()

expect_rule(named "#include \"middle/m_part.h\"" TRUE)
expect_rule(standardHeader "#include <vector>" TRUE)
expect_rule(belowWhatItNames "#include \"bottom/b_base.h\"" FALSE)
expect_rule(inAngleBrackets "#include <bottom/b_base.h>" FALSE)
expect_rule(unlisted "#include \"middle/m_missing.h\"" FALSE)
expect_rule(systemOutsidePlatform "#include <SDL.h>" FALSE)
