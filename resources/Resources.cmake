# The score's clef and accidental images, drawn by tools/glyphs (`make glyphs`).
set(_dir ${CMAKE_CURRENT_LIST_DIR})
zyl_embed_files(zyleditor NAMESPACE VopaEditorData HEADER resources/VopaEditorData.h
  FILES ${_dir}/violin_v.png ${_dir}/violin_h.png ${_dir}/bass_v.png ${_dir}/bass_h.png
        ${_dir}/bemol_v.png ${_dir}/bemol_h.png ${_dir}/diesis_v.png ${_dir}/diesis_h.png)
