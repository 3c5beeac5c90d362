# Fails unless LIB exports exactly the host class's five natives among its
# Java_ symbols, and JNI_OnLoad.
execute_process(COMMAND ${NM} -D --defined-only ${LIB}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIB}")
endif()
string(REGEX MATCHALL "[ \t](Java_[A-Za-z0-9_]+|JNI_OnLoad)\n" found "${out}")
string(REGEX REPLACE "[ \t\n]" "" found "${found}")
list(SORT found)
set(expected JNI_OnLoad
  Java_org_quillmere_game_AppActivity_KeybackCalled
  Java_org_quillmere_game_AppActivity_LevelScreenCalled
  Java_org_quillmere_game_AppActivity_NextLevelCalled
  Java_org_quillmere_game_AppActivity_TimerStart
  Java_org_quillmere_game_AppActivity_callCppMethod)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "JNI symbols of ${LIB}:\n  ${found}\nexpected:\n  ${expected}")
endif()
