// The app's start-up routines register here as the subsystems land.
namespace globe::app {}
