// JavaScript the wasm calls into that must pull in runtime helpers: SDL's audio for
// the browser resumes its context and calls its callback through these two, which the
// toolchain adds only when something declares that it needs them.
mergeInto(LibraryManager.library, {
  qs_page_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  qs_page_sdl_needs: function () {},
});
