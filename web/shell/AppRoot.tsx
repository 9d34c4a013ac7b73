import { AuthProvider } from './auth';
import { MainLayout } from './MainLayout';
import { AutoUpdateOverlay } from './placeholders';

/** The main page's application. */
export function AppRoot() {
  return (
    <AuthProvider>
      <AutoUpdateOverlay />
      <MainLayout />
    </AuthProvider>
  );
}
