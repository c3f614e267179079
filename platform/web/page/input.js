// The page's input for the app: one primary pointer (mouse, pen or finger) on the canvas,
// the back key (Escape, Backspace, and the browser's or Android's back gesture through the
// History API, one entry kept ahead of the page), the menu key, and other keys by name. The
// module reads the names (KeyboardEvent.key) through the host layer's table.
//
// Each pointer event goes with its age (now less its timeStamp, both on performance.now()'s
// clock), so the module times a hold by when the events happened, not by when a busy page
// got round to them. A press that no longer stands is cancelled: the system's cancel, the
// pointer's capture lost, a second pointer going down, the page hidden, left or blurred.

const Phase = { Down: 0, Move: 1, Up: 2, Leave: 3, Cancel: 4 };

export class Input {
  // `app.pointer(phase, x, y, ageMs)` takes device pixels of the canvas; `app.key(name)` a key.
  constructor(canvas, app) {
    this.canvas = canvas;
    this.app = app;
    this.pointerId = null;
    const at = (e) => {
      const box = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      return [(e.clientX - box.left) * dpr, (e.clientY - box.top) * dpr];
    };
    const age = (e) => Math.max(0, performance.now() - e.timeStamp);
    const send = (phase, e) => app.pointer(phase, ...at(e), age(e));
    // The press ends without its release: the app hears a cancel, and the pointer is free.
    const cancel = (e) => {
      this.pointerId = null;
      app.pointer(Phase.Cancel, -1, -1, age(e));
    };
    canvas.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0 || this.pointerId !== null) {
        // A second pointer: the one held is no longer alone. It stays the pointer.
        app.pointer(Phase.Cancel, -1, -1, age(e));
        return;
      }
      this.pointerId = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      send(Phase.Down, e);
      e.preventDefault();
    });
    // Every sample the system took since the last event, in order (a browser hands moves
    // over once a frame, coalesced): a finger's path between two frames reaches the app
    // whole, not only its last point.
    canvas.addEventListener('pointermove', (e) => {
      if (!e.isPrimary) return;
      const samples = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      for (const sample of samples.length ? samples : [e]) send(Phase.Move, sample);
    });
    canvas.addEventListener('pointerup', (e) => {
      if (e.pointerId !== this.pointerId) return;
      this.pointerId = null;
      send(Phase.Up, e);
      // A lifted finger hovers nowhere.
      if (e.pointerType === 'touch') send(Phase.Leave, e);
    });
    for (const type of ['pointercancel', 'lostpointercapture'])
      canvas.addEventListener(type, (e) => {
        if (e.pointerId === this.pointerId) cancel(e);
      });
    canvas.addEventListener('pointerleave', (e) => {
      if (e.isPrimary && this.pointerId === null) send(Phase.Leave, e);
    });
    document.addEventListener('visibilitychange', (e) => {
      if (document.visibilityState === 'hidden') cancel(e);
    });
    window.addEventListener('pagehide', cancel);
    window.addEventListener('blur', cancel);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('keydown', (e) => {
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;  // a held key is one press
      if (app.key(e.key === ' ' ? 'Space' : e.key)) e.preventDefault();  // the app's back or menu key, not the browser's
    });
    // One history entry ahead of the page: the back gesture pops it, which is the back
    // key's press, and it is pushed again so the next gesture is one too.
    history.replaceState({ huruf: 'page' }, '');
    history.pushState({ huruf: 'ahead' }, '');
    window.addEventListener('popstate', () => {
      if (this.leaving) return;
      history.pushState({ huruf: 'ahead' }, '');
      app.key('GoBack');
    });
  }

  // The app quit: the page goes back past its own entries, leaving it.
  leave() {
    this.leaving = true;
    history.go(history.state?.huruf === 'ahead' ? -2 : -1);
  }
}
