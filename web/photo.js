'use strict';
// A photo the app took, for the user to keep: a phone's share sheet (whose "save image" puts it in the
// gallery) where the browser offers one for files, else a download.
const GlobePhoto = {
  offer(bytes, name) {
    const file = new File([bytes], name, { type: 'image/jpeg' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file] }).catch((e) => { if (e.name !== 'AbortError') GlobePhoto.download(file); });
    } else {
      GlobePhoto.download(file);
    }
    console.log(`photo offered as ${name}, ${bytes.length} bytes`);
    return true;
  },

  download(file) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  },
};
