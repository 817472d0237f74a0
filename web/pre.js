// Runs before the game: the save folder on IndexedDB, sound that starts with the first touch, and
// the first frame's time. The game itself is the page's script; this is its browser side.

// The save folder: loaded from IndexedDB before the game starts, written back (whole, in one
// IndexedDB transaction) after every frame that stored something. A write asked for while one is
// under way follows it. Without IndexedDB (a private window of some browsers) the game still runs
// and keeps its save for as long as the tab is open.
Module.morvaneSave = {
  folder: '/save',
  writing: false,
  again: false,
  writes: 0,   // finished writes, for the browser test
  failed: null,
  write() {
    if (this.writing) {
      this.again = true;
      return;
    }
    this.writing = true;
    FS.syncfs(false, (error) => {
      this.writing = false;
      if (error) {
        if (!this.failed) console.warn('The save could not be written to IndexedDB:', error);
        this.failed = String(error);
      } else {
        this.writes++;
      }
      if (this.again) {
        this.again = false;
        this.write();
      }
    });
  },
  idle() {
    return !this.writing && !this.again;
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const save = Module.morvaneSave;
  FS.mkdir(save.folder);
  try {
    FS.mount(IDBFS, {}, save.folder);
  } catch (error) {
    console.warn('No IndexedDB; the save lasts as long as the tab:', error);
    return;
  }
  addRunDependency('morvane-save');
  FS.syncfs(true, (error) => {
    if (error) {
      console.warn('The save could not be read from IndexedDB:', error);
      save.failed = String(error);
    }
    removeRunDependency('morvane-save');
  });
});

// A phone's browser lets sound start only in answer to the player's touch, click or key: the sound
// device opens suspended and resumes on the first one.
(() => {
  const events = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  const resume = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running') events.forEach((e) => document.removeEventListener(e, resume, true));
  };
  events.forEach((e) => document.addEventListener(e, resume, true));
})();
