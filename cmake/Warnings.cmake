# Warnings for the project's own targets: zanbeck_warnings(<target>)
function(zanbeck_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
