# cmake -DOUT=file -DIN=a;b;c -P ConcatText.cmake: writes the files of IN one after another into OUT.
file(WRITE ${OUT} "")
foreach(f IN LISTS IN)
  file(READ ${f} text)
  file(APPEND ${OUT} "${text}")
endforeach()
