'use strict';
// The browser's camera for the program (the rear camera, 640 x 480): asked for when a scene that scans
// opens (web/pack.js), after the app's own explanation, so that the tracker finds it open, or finds none,
// as a desktop finds its webcam or not. BrowserCamera.granted says whether the browser granted it
// before, when the app need not explain again. Each new video
// frame is drawn into a canvas and its pixels written straight into the program's frame buffer, skipping
// the one the tracker's camera thread is reading.
class BrowserCamera {
  static async open() {
    const camera = new BrowserCamera();
    try {
      camera.stream = await navigator.mediaDevices.getUserMedia({
        audio: false,
        video: { facingMode: 'environment', width: { ideal: 640 }, height: { ideal: 480 } },
      });
      const video = document.createElement('video');
      video.muted = true;
      video.playsInline = true;
      video.srcObject = camera.stream;
      await video.play();
      camera.video = video;
      const [track] = camera.stream.getVideoTracks();
      track.addEventListener('ended', () => camera.end());
      console.log(`camera: ${track.label}, ${video.videoWidth}x${video.videoHeight}`);
    } catch (e) {
      camera.error = e.name || String(e);
      console.log(`camera: none (${camera.error})`);
    }
    return camera;
  }

  start(memory, frames, reading, ended, buffer0, buffer1) {
    this.stop();
    const { video } = this;
    const w = video.videoWidth, h = video.videoHeight;
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    this.signal = { memory, frames: frames >> 2, ended: ended >> 2 };
    const run = { stopped: false };
    this.run = run;
    const next = () => {
      if (run.stopped) return;
      if (video.requestVideoFrameCallback) video.requestVideoFrameCallback(step);
      else setTimeout(step, 33);
    };
    const step = () => {
      if (run.stopped) return;
      const words = new Int32Array(memory());
      const count = Atomics.load(words, frames >> 2);
      const target = (count + 1) & 1;
      if (Atomics.load(words, reading >> 2) !== target + 1 && video.readyState >= 2) {
        context.drawImage(video, 0, 0, w, h);
        const pixels = context.getImageData(0, 0, w, h).data;
        new Uint8Array(memory(), target ? buffer1 : buffer0, w * h * 4).set(pixels);
        Atomics.store(words, frames >> 2, count + 1);
        Atomics.notify(words, frames >> 2);
      }
      next();
    };
    next();
  }

  stop() {
    if (this.run) this.run.stopped = true;
    this.run = null;
  }

  end() {
    this.ended = true;
    this.stop();
    if (!this.signal) return;
    const words = new Int32Array(this.signal.memory());
    Atomics.store(words, this.signal.ended, 1);
    Atomics.notify(words, this.signal.frames);
  }
}

BrowserCamera.granted = false;
if (navigator.permissions) {
  navigator.permissions.query({ name: 'camera' }).then((status) => {
    const note = () => { BrowserCamera.granted = status.state === 'granted'; };
    note();
    status.addEventListener('change', note);
  }).catch(() => {});
}
