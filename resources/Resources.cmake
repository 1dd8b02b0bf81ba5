# The score's clef and accidental images, drawn by tools/glyphs (`make glyphs`).
set(_dir ${CMAKE_CURRENT_LIST_DIR})
zyl_embed_files(zyleditor NAMESPACE VopaEditorData HEADER resources/VopaEditorData.h
  FILES ${_dir}/violin_v.png ${_dir}/violin_h.png ${_dir}/bass_v.png ${_dir}/bass_h.png
        ${_dir}/bemol_v.png ${_dir}/bemol_h.png ${_dir}/diesis_v.png ${_dir}/diesis_h.png)

# The toolbar's tool and interface icons, drawn by the same generator.
set(_icons edit_tool edit_tool_v draw_tool draw_tool_v cursor_tool cursor_tool_v lock_tool lock_tool_v
           region_tool scroll_zoom_tool bpf bpf_v info info_v markers markers_v matrix multibpf multibpf_v
           multiwave multiwave_v pixels pixels_v scatterplot scatterplot_v score score_v sonogram sonogram_v
           spline spline_v summary summary_v traces traces_v wave wave_v)
list(TRANSFORM _icons PREPEND ${_dir}/)
list(TRANSFORM _icons APPEND .png)
zyl_embed_files(zyleditor NAMESPACE EditorToolbarImages HEADER resources/EditorToolbarImages.h FILES ${_icons})
