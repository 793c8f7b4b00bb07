// SDL's sound code for the browser calls two helpers of the toolchain's page
// library by name, which the linker cannot see: this entry pulls them in.
mergeInto(LibraryManager.library, {
  brinewall_sound_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  brinewall_sound_helpers: function () {},
});
