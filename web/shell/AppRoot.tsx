import { AuthProvider } from './auth';
import { MainLayout } from './MainLayout';
import { AutoUpdateOverlay } from '../update/AutoUpdateOverlay';

/** The main page's application. */
export function AppRoot() {
  return (
    <AuthProvider>
      <AutoUpdateOverlay />
      <MainLayout />
    </AuthProvider>
  );
}
