# The game's sounds, rendered at build time by ulvo-audio-synth into the build's asset folder:
#   audio/sfx/<Name>.sfx        effect recipes   -> Audios/SFX/<Name>.wav
#   audio/fanfare/<Name>.score  fanfare scores   -> Audios/SFX/<Name>.wav
#   audio/music/<Name>.score    music loops      -> Audios/BGM/<Name>.wav
# One command per clip, so editing a source re-renders only that clip (and a rebuilt tool re-renders all).
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/audio_synth ${CMAKE_BINARY_DIR}/tools/audio_synth)

set(ULVO_AUDIO_OUTPUTS "")
function(ulvo_render_audio source_glob output_folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${source_glob})
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME_WE)
        set(output ${ULVO_BUILD_ASSETS}/${output_folder}/${name}.wav)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ulvo-audio-synth ${source} ${output}
            DEPENDS ${source} ulvo-audio-synth
            COMMENT "Rendering ${output_folder}/${name}.wav"
            VERBATIM)
        list(APPEND ULVO_AUDIO_OUTPUTS ${output})
    endforeach()
    set(ULVO_AUDIO_OUTPUTS ${ULVO_AUDIO_OUTPUTS} PARENT_SCOPE)
endfunction()

ulvo_render_audio("audio/sfx/*.sfx" Audios/SFX)
ulvo_render_audio("audio/fanfare/*.score" Audios/SFX)
ulvo_render_audio("audio/music/*.score" Audios/BGM)

add_custom_target(ulvo_audio ALL DEPENDS ${ULVO_AUDIO_OUTPUTS})
add_dependencies(ulvo_assets ulvo_audio)
